#pragma once
// The USB serial adapters plugged in, as sysfs shows them, with or without
// a port: an adapter whose tty has gone (taken by a program that talks to
// it over USB directly, such as brltty) is still on the bus, under
// /sys/bus/usb/devices, with its ids, its interfaces and their drivers.
// Plain functions of a sysfs root, so that tests lay out a tree of their
// own; reading only, nothing is opened but sysfs's files. Where there is no
// sysfs (not Linux) nothing is found.

#include "link/DeviceOpeners.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct UsbSerialAdapter
{
    QString busPath; // where it is plugged, as /sys/bus/usb/devices names it: "1-1.2"
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString product; // the device's own texts, printable; empty when it has none
    QString manufacturer;
    QString serialNumber;
    QString chip;                   // the bridge chip known by its ids ("CH340"), else empty
    QStringList ports;              // its ttys ("ttyUSB0"); empty: it has none
    QStringList interfaceDrivers;   // the driver of each interface, "" for none ("ch341", "usbfs")
    std::optional<CharDevice> node; // its device node /dev/bus/usb/BBB/DDD
};

// Every USB device under `sysRoot` that is a serial adapter: one with a
// tty, one whose ids are those of a common USB serial bridge chip (FTDI,
// Silicon Labs CP210x, WCH CH340/CH341, Prolific PL2303), or one with a
// CDC ACM interface. In the order of their bus paths.
QList<UsbSerialAdapter> ScanUsbSerialAdapters(const QString& sysRoot = QStringLiteral("/sys"));

// Those of `adapters` that have no port.
QList<UsbSerialAdapter> AdaptersWithoutPort(const QList<UsbSerialAdapter>& adapters);

// A tty as sysfs knows it: its kernel name, and the USB device it belongs
// to, if any.
struct SysfsTty
{
    QString name;                    // "ttyUSB0"
    std::optional<quint16> vendorId; // both set, or neither
    std::optional<quint16> productId;
};

// The tty with the number `device` (/sys/dev/char/MAJOR:MINOR); nothing for
// a device sysfs does not list (a pseudo-terminal).
std::optional<SysfsTty> SysfsTtyOf(CharDevice device, const QString& sysRoot = QStringLiteral("/sys"));

// "CH340 (1a86:7523)", "«USB2.0-Serial» (1a86:7523)" or "1a86:7523": how a
// message names an adapter.
QString UsbAdapterName(const UsbSerialAdapter& adapter);
