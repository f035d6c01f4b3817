#include "link/UsbSerialAdapters.h"

#include "format/PrintableText.h"
#include "link/PortScanEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A device's text (product, manufacturer) longer than this is cut: it goes
// into a message.
constexpr qsizetype DeviceTextShown = 64;
// What is read of one sysfs file at most.
constexpr qint64 SysfsFileLimit = 4096;

struct BridgeChip
{
    quint16 vendorId;
    quint16 productId;
    const char* name;
};

// The USB serial bridges that adapters and boards are built on, by the ids
// their makers give them.
constexpr BridgeChip BridgeChips[] = {
    {0x0403, 0x6001, "FT232"},  {0x0403, 0x6010, "FT2232"}, {0x0403, 0x6011, "FT4232"}, {0x0403, 0x6014, "FT232H"},
    {0x0403, 0x6015, "FT230X"}, {0x10c4, 0xea60, "CP210x"}, {0x10c4, 0xea70, "CP2105"}, {0x10c4, 0xea71, "CP2108"},
    {0x1a86, 0x7523, "CH340"},  {0x1a86, 0x7522, "CH340"},  {0x1a86, 0x5523, "CH341"},  {0x1a86, 0x55d4, "CH9102"},
    {0x067b, 0x2303, "PL2303"}, {0x067b, 0x23a3, "PL2303"},
};

QByteArray readSysfsFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(SysfsFileLimit).trimmed();
}

QString deviceText(const QString& path)
{
    QString text = PrintableText(QString::fromUtf8(readSysfsFile(path)));
    if (text.size() > DeviceTextShown)
        text = text.left(DeviceTextShown - 1) + QChar(0x2026); // "…"
    return text;
}

std::optional<quint16> usbId(const QString& path)
{
    const QByteArray text = readSysfsFile(path);
    bool ok = false;
    const uint id = text.toUInt(&ok, 16);
    if (text.size() != 4 || !ok)
        return std::nullopt;
    return quint16(id);
}

QString chipOf(quint16 vendorId, quint16 productId)
{
    for (const BridgeChip& chip : BridgeChips)
        if (chip.vendorId == vendorId && chip.productId == productId)
            return QString::fromLatin1(chip.name);
    return {};
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The ttys below an interface: a CDC ACM port at tty/ttyACM0, a USB serial
// driver's at ttyUSB0/tty/ttyUSB0.
QStringList portsOf(const QString& interface)
{
    QStringList ports = entries(interface + QStringLiteral("/tty"));
    for (const QString& child : entries(interface)) {
        const QString below = interface + QLatin1Char('/') + child + QStringLiteral("/tty");
        if (child != QLatin1String("tty") && !QFileInfo(interface + QLatin1Char('/') + child).isSymLink())
            ports += entries(below);
    }
    return ports;
}

// CDC ACM: the communications class (02) with its abstract control model (02).
bool isAcmInterface(const QString& interface)
{
    return readSysfsFile(interface + QStringLiteral("/bInterfaceClass")) == "02"
           && readSysfsFile(interface + QStringLiteral("/bInterfaceSubClass")) == "02";
}

std::optional<UsbSerialAdapter> adapterAt(const QString& device, const QString& busPath)
{
    const std::optional<quint16> vendorId = usbId(device + QStringLiteral("/idVendor"));
    const std::optional<quint16> productId = usbId(device + QStringLiteral("/idProduct"));
    if (!vendorId || !productId)
        return std::nullopt;
    UsbSerialAdapter adapter;
    adapter.busPath = busPath;
    adapter.vendorId = *vendorId;
    adapter.productId = *productId;
    adapter.chip = chipOf(*vendorId, *productId);
    bool acm = false;
    // Its interfaces are the folders "1-1.2:1.0", "1-1.2:1.1", ...
    for (const QString& child : entries(device)) {
        if (!child.startsWith(busPath + QLatin1Char(':')))
            continue;
        const QString interface = device + QLatin1Char('/') + child;
        const QFileInfo driver(interface + QStringLiteral("/driver"));
        adapter.interfaceDrivers.append(driver.isSymLink() ? QFileInfo(driver.symLinkTarget()).fileName() : QString());
        adapter.ports += portsOf(interface);
        acm = acm || isAcmInterface(interface);
    }
    if (adapter.ports.isEmpty() && adapter.chip.isEmpty() && !acm)
        return std::nullopt;
    adapter.product = deviceText(device + QStringLiteral("/product"));
    adapter.manufacturer = deviceText(device + QStringLiteral("/manufacturer"));
    adapter.serialNumber = deviceText(device + QStringLiteral("/serial"));
    adapter.node = ParseDeviceNumber(readSysfsFile(device + QStringLiteral("/dev")));
    return adapter;
}

} // namespace

QList<UsbSerialAdapter> ScanUsbSerialAdapters(const QString& sysRoot)
{
    QList<UsbSerialAdapter> adapters;
    const QString devices = sysRoot + QStringLiteral("/bus/usb/devices");
    for (const QString& name : entries(devices)) {
        // Interfaces ("1-1:1.0") and root hubs ("usb1") are no adapters.
        if (name.contains(QLatin1Char(':')) || name.startsWith(QLatin1String("usb")))
            continue;
        if (const std::optional<UsbSerialAdapter> adapter = adapterAt(devices + QLatin1Char('/') + name, name))
            adapters.append(*adapter);
    }
    return adapters;
}

QList<UsbSerialAdapter> AdaptersWithoutPort(const QList<UsbSerialAdapter>& adapters)
{
    QList<UsbSerialAdapter> without;
    for (const UsbSerialAdapter& adapter : adapters)
        if (adapter.ports.isEmpty())
            without.append(adapter);
    return without;
}

std::optional<SysfsTty> SysfsTtyOf(CharDevice device, const QString& sysRoot)
{
    const QString top = QFileInfo(sysRoot).canonicalFilePath();
    QString folder = QFileInfo(QStringLiteral("%1/dev/char/%2:%3").arg(sysRoot).arg(device.major).arg(device.minor))
                         .canonicalFilePath();
    if (top.isEmpty() || folder.isEmpty())
        return std::nullopt;
    SysfsTty tty;
    tty.name = QFileInfo(folder).fileName();
    // Up the device tree to the USB device that holds the tty, if any.
    while (folder.startsWith(top + QLatin1Char('/'))) {
        const std::optional<quint16> vendorId = usbId(folder + QStringLiteral("/idVendor"));
        const std::optional<quint16> productId = usbId(folder + QStringLiteral("/idProduct"));
        if (vendorId && productId) {
            tty.vendorId = vendorId;
            tty.productId = productId;
            break;
        }
        folder = QFileInfo(folder).path();
    }
    return tty;
}

QString UsbAdapterName(const UsbSerialAdapter& adapter)
{
    const QString ids = UsbIdText(adapter.vendorId) + QLatin1Char(':') + UsbIdText(adapter.productId);
    const QString name = !adapter.product.isEmpty() ? adapter.product : adapter.chip;
    return name.isEmpty() ? ids : QStringLiteral("%1 (%2)").arg(name, ids);
}
