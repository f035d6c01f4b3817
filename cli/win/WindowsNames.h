#pragma once
// How Windows reads the names of files, devices and ports, for the checks
// vireo-cli makes before it touches a port or a file.
//
// Plain C++, no Qt and no Win32: it is built on every system (a batch read
// names its files by these rules everywhere), cross-compiled with mingw-w64
// and run under Wine with the Windows units (scripts/ci-windows.sh).

#include <string>
#include <string_view>

// The last component of a Windows path: what follows the last '\' or '/',
// or a drive's colon ("C:NUL" gives "NUL").
std::wstring_view LastPathComponent(std::wstring_view path);

// The part of a file name that Windows compares with its device names: up
// to the first '.' or ':', without the blanks before it ("nul .txt" gives
// "nul", "COM1:" gives "COM1").
std::wstring_view DeviceNameStem(std::wstring_view fileName);

// Whether Windows takes the file name `fileName` (one path component) for a
// device instead of a file: CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9
// (also COM¹, COM², COM³, LPT¹, LPT², LPT³), CONIN$ and CONOUT$, in any case
// and with any extension ("com1.cfg", "NUL.txt"). Newer builds of Windows 11
// take some of them (those with an extension) for files; they are refused
// all the same, for files that must also open on earlier versions.
bool IsWindowsDeviceName(std::wstring_view fileName);

// Whether `path` lies in Windows' device namespace rather than in a file
// system: "\\.\NAME..." (also written with '/'), "\\?\GLOBALROOT\...", and
// "\\?\NAME" or "\??\NAME" of one component ("\\?\COM3", "\\?\C:", a
// volume). "\\?\C:\dir\file" is a file path and is not counted.
bool IsDeviceNamespacePath(std::wstring_view path);

// The device that a PORT argument names, for finding one port given twice:
// a bare name ("com3") or a device path of one component ("\\.\COM3",
// "//./COM3", "\\?\COM3") gives the name after the prefix, as written;
// anything else (a file path) gives "". Windows compares device names
// without regard to case: compare the results so.
std::wstring PortDeviceName(std::wstring_view port);
