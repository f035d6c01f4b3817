#include "link/PortScan.h"

#include <QSerialPortInfo>

#include <algorithm>

#if defined(Q_OS_WIN)
#include "link/win/SerialCommMap.h"
#elif defined(Q_OS_LINUX)
#include "link/UsbPlace.h"
#endif

namespace {

PortRecord recordOf(const QString& port, const QSerialPortInfo& info)
{
    PortRecord record{port, info.description(), info.manufacturer(), info.serialNumber(), {}, {}};
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
        record.vendorId = info.vendorIdentifier();
        record.productId = info.productIdentifier();
    }
#ifdef Q_OS_LINUX
    if (const std::optional<UsbPlace> place = UsbPlaceOfTty(QStringLiteral("/sys"), info.portName())) {
        record.usbPlace = place->place;
        record.usbInterface = place->interfaceNumber;
    }
#endif
    return record;
}

} // namespace

QList<PortRecord> ScanSerialPortRecords()
{
    QList<PortRecord> records;
    const auto infos = QSerialPortInfo::availablePorts();
#ifdef Q_OS_WIN
    // The registry's list, as the port list has always shown it; Qt only
    // describes. Not QSettings: the value names there hold backslashes
    // ("\Device\Serial0"), which its registry backend takes for subkeys.
    for (const SerialCommValue& value : ReadSerialCommMap()) {
        const QString port = QString::fromStdWString(value.port);
        const auto info = std::find_if(infos.cbegin(), infos.cend(), [&port](const QSerialPortInfo& i) {
            return i.portName().compare(port, Qt::CaseInsensitive) == 0;
        });
        records.append(info != infos.cend() ? recordOf(port, *info) : PortRecord{port, {}, {}, {}, {}, {}});
    }
#else
    for (const QSerialPortInfo& info : infos)
        records.append(recordOf(info.systemLocation(), info));
#endif
    return records;
}
