#include "report/ReportSections.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "report/ReportText.h"

namespace {

// "    производитель: FTDI", indented by `depth` steps; nothing for an
// empty value.
void addDetail(QStringList& lines, int depth, const char* label, const QString& value)
{
    if (!value.isEmpty())
        lines << QString(4 * depth, u' ') + ReportText::tr(label) + QStringLiteral(": ") + PrintableText(value);
}

QString usbIds(const std::optional<quint16>& vendor, const std::optional<quint16>& product)
{
    return vendor && product ? UsbIdText(*vendor) + u':' + UsbIdText(*product) : QString();
}

} // namespace

QStringList PortLines(const QList<PortRecord>& ports, const QList<UsbSerialAdapter>& adapters)
{
    QStringList lines;
    if (ports.isEmpty())
        lines << ReportText::tr("Последовательные порты не найдены.");
    for (const PortRecord& port : ports) {
        lines << PrintableText(PortEntryText(port));
        addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "описание"), port.description);
        addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "производитель"), port.manufacturer);
        addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "серийный номер"), port.serialNumber);
        addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "USB"), usbIds(port.vendorId, port.productId));
        addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "место на шине USB"), port.usbPlace);
        if (port.usbInterface >= 0)
            addDetail(lines, 1, QT_TRANSLATE_NOOP("ReportText", "интерфейс"), QString::number(port.usbInterface));
    }
    lines << QString() << ReportText::tr("USB-адаптеры последовательного порта на шине:");
    if (adapters.isEmpty())
        lines << QStringLiteral("    ") + ReportText::tr("нет");
    for (const UsbSerialAdapter& adapter : adapters) {
        lines
            << QStringLiteral("    %1  %2").arg(PrintableText(adapter.busPath), PrintableText(UsbAdapterName(adapter)));
        addDetail(lines, 2, QT_TRANSLATE_NOOP("ReportText", "производитель"), adapter.manufacturer);
        addDetail(lines, 2, QT_TRANSLATE_NOOP("ReportText", "микросхема"), adapter.chip);
        addDetail(lines, 2, QT_TRANSLATE_NOOP("ReportText", "серийный номер"), adapter.serialNumber);
        addDetail(lines, 2, QT_TRANSLATE_NOOP("ReportText", "порты"),
                  adapter.ports.isEmpty() ? ReportText::tr("нет") : adapter.ports.join(QStringLiteral(", ")));
        QStringList drivers;
        for (const QString& driver : adapter.interfaceDrivers)
            drivers << (driver.isEmpty() ? ReportText::tr("(нет)") : driver);
        addDetail(lines, 2, QT_TRANSLATE_NOOP("ReportText", "драйверы интерфейсов"),
                  drivers.join(QStringLiteral(", ")));
    }
    return lines;
}

QStringList SettingLines(const SettingValues& values)
{
    QStringList lines;
    for (const Setting setting : AllSettings) {
        QString value;
        if (IsTextSetting(setting)) {
            value = QuotedText(FromAnsi(values.text(setting)));
        } else if (const std::optional<int> number = values.number(setting); !number) {
            value = ReportText::tr("не задано");
        } else if (const std::optional<int> wire = WireNumber(setting, *number)) {
            value = QString::number(*wire);
        } else {
            value = ReportText::tr("не выбрано");
        }
        lines << QStringLiteral("%1  %2: %3").arg(QString::fromLatin1(Mnemonic(setting)), SettingName(setting), value);
    }
    return lines;
}
