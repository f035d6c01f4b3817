#pragma once
// Which adapter a serial port belongs to, so that a chosen port is found
// again when the system gives it another name after a new plug (ttyUSB0
// comes back as ttyUSB1, COM3 as COM7).
//
// A USB adapter is known by its vendor and product id and its serial
// number; one without a serial number, or one whose serial number another
// adapter present shares (cheap clones all say "0001"), by the place it is
// plugged into (the same adapter in the same socket). The interface tells
// apart the ports of a device with several. A port that is no USB device (a
// built-in ttyS0, a pseudo-terminal), or a USB port whose place is unknown,
// is known by its name alone. Pure.

#include "link/PortScanEntry.h"

#include <QList>

enum class AdapterKey {
    SerialNumber, // vendor, product, serial number and interface
    Place,        // vendor, product, place on the bus and interface
    Name,         // the port's name (and vendor and product where known)
};

// How `port`, one of `present`, is to be recognised later: by its serial
// number unless it has none or another port of `present` has the same; else
// by its place where known; else by its name.
AdapterKey AdapterKeyOf(const PortRecord& port, const QList<PortRecord>& present);

// True when `candidate` is the adapter of `remembered`, compared by `key`.
bool SameAdapter(const PortRecord& remembered, AdapterKey key, const PortRecord& candidate);

// The adapter as the log names it: "0403:6001 A50285BI", "1a86:7523 at
// 1-1.2", or the port's name for a port that is no USB device.
QString AdapterLogText(const PortRecord& port);
