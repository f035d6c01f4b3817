#pragma once
// A PORT argument of vireo-cli: a path, taken exactly as given.
//
// A name with a '/' (on Windows also '\') is a path; a relative one is
// relative to the current directory ("ports/x" is ./ports/x, never
// /dev/ports/x). A bare name ("ttyUSB0"; "COM3" on Windows) is a device
// name, looked up where the system keeps its serial devices (/dev; \\.\ on
// Windows). Blanks and every other character are part of the path: the
// window's rule that cuts a port list entry at its first blank does not
// apply here.

#include "link/Result.h"

#include <QByteArray>
#include <QString>

// The serial device name to open for `port` (8-bit code-page text, as the
// serial component takes it). Refused when `port` is empty or holds
// characters that the code page cannot carry and do not name an existing
// device that can be reached without them.
Result<QByteArray> DeviceNameOfPort(const QString& port);

// A key that is equal for two PORT arguments reaching the same device:
// a symlink and its target, "pts/4" in /dev and "/dev/pts/4", two device
// nodes of one device. An argument that names nothing existing is keyed by
// its absolute path. On Windows the device name decides, without regard to
// case: "com3", "COM3" and "\\.\COM3" are one port; a file path is keyed by
// its absolute path, without regard to case either.
QString DeviceKeyOfPort(const QString& port);
