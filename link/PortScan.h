#pragma once
#include <QStringList>

// The serial ports the system has registered, in the system's own order,
// unsorted. On Windows: the data of the values under
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM (COM1, COM7, ...), in the order the
// registry enumerates them. Elsewhere: the system location of every serial
// port Qt enumerates (/dev/ttyUSB0, ...).
// Opens no port. Reports nothing; an empty list when there are none.
QStringList ScanSerialPorts();
