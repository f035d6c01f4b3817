#pragma once
// The serial ports the system has registered, in the system's own order,
// unsorted. On Windows: the data of the values under
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM (COM1, COM7, ...), in the order the
// registry enumerates them, each described by what Qt knows of the port of
// that name. Elsewhere: the system location of every serial port Qt
// enumerates (/dev/ttyUSB0, ...) with its description, and on Linux where
// a USB adapter is plugged (UsbPlace.h).
// Opens no port. Reports nothing; an empty list when there are none.

#include "link/PortScanEntry.h"

#include <QList>

QList<PortRecord> ScanSerialPortRecords();
