#pragma once
// The Windows device path by which a serial port is opened.
//
// Plain C++, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

#include <string>

// "\\.\" followed by the port name: only so do COM10 and higher open
// (a bare "COM10" is taken for a file name), and the same for every other
// name, in any case ("com3", a driver's own "CNCA0"). A name that already
// is such a path (begins with two backslashes) is kept as it is.
std::wstring WindowsDevicePath(const std::wstring& portName);
