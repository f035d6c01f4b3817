#pragma once
// File names the programs make up from a port's name (a batch read's
// settings files, the backups before an upload).

#include <QString>

// The last path component of `port` (all of it when it has none), each
// character that is not safe in a file name everywhere (anything but ASCII
// letters, digits, '-', '_' and '.') made '_', and a leading '.' too, so
// that the name is never hidden, "." or "..": "/dev/ttyUSB0" gives
// "ttyUSB0", "COM3" "COM3", "/dev/serial/by-id/usb-FTDI:1" "usb-FTDI_1".
QString SafeFileNamePart(const QString& port);
