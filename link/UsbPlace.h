#pragma once
// Where a serial port's USB adapter is plugged, as Linux's sysfs tells it:
// a tty's device leads through the USB interface it belongs to, a directory
// named "<bus>-<port>[.<port>...]:<configuration>.<interface>"
// ("1-1.2:1.0": bus 1, its port 1, port 2 of the hub there; interface 0).

#include <QString>

#include <optional>

struct UsbPlace
{
    QString place;          // "1-1.2"
    int interfaceNumber{0}; // 0 for the first (often the only) port of a device
};

// The place of the tty `ttyName` (ttyUSB0, ttyACM0) in the sysfs tree at
// `sysfsRoot` (/sys; tests give a tree of their own). Nothing when the tty
// is unknown there, is no USB device (ttyS0), or its name is no plain file
// name.
std::optional<UsbPlace> UsbPlaceOfTty(const QString& sysfsRoot, const QString& ttyName);
