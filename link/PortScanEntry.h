#pragma once
// What the system tells about one serial port, and the port list's entry
// made from it: "/dev/ttyUSB0  FT232R USB UART (0403:6001, A50285BI)".
//
// The entry starts with the port name, so the list's rule (the name ends at
// the first blank, see PortNameFromEntry) still opens the right device. Pure:
// the scan (PortScan.h) fills the record.

#include <QString>

#include <optional>

struct PortRecord
{
    QString port;        // the name to open: /dev/ttyUSB0, COM7
    QString description; // the product, or the system's description of the port
    QString manufacturer;
    QString serialNumber;            // the USB serial number
    std::optional<quint16> vendorId; // USB vendor and product id
    std::optional<quint16> productId;
    // Where a USB adapter is plugged, as the system counts the bus's ports:
    // "1-1.2" (bus 1, its port 1, then port 2 of the hub there); empty when
    // unknown. The same adapter in the same socket keeps it.
    QString usbPlace = {};
    // Which of a USB device's ports this is: a device with several (an
    // FT2232 has two, under one serial number) has one interface for each.
    // -1 when unknown.
    int usbInterface = -1;

    bool operator==(const PortRecord&) const = default;
};

// PortNameFromEntry drops the first blank and the 254 characters after it;
// anything beyond would be joined to the port name. Two blanks separate the
// name from the description, so the description keeps within 253.
constexpr qsizetype MaxPortDescriptionLength = 253;

// A USB id as four lower-case hex digits, as lsusb and udev show it: 0403.
QString UsbIdText(quint16 id);

// The description of the entry, empty when nothing is known: the product or
// description, the manufacturer when it adds something (it is not already
// part of the description and not a placeholder in parentheses such as
// Windows' "(Standard port types)"), then in parentheses the USB
// vendor:product and the serial number where known. Control characters
// become blanks and runs of blanks one. At most maxLength characters: a
// longer product or manufacturer text is cut with "…", keeping the ids.
QString PortDescription(const PortRecord& record, qsizetype maxLength = MaxPortDescriptionLength);

// The port name, two blanks and the description; the port name alone when
// nothing is known of it.
QString PortEntryText(const PortRecord& record);
