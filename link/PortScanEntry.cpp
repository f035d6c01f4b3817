#include "link/PortScanEntry.h"

#include <QStringList>

namespace {

// One line of plain text: a device's strings may hold anything.
QString plain(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return line.simplified();
}

// `text` cut to `length` characters, the last of them "…"; never between the
// two halves of a surrogate pair.
QString cut(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    if (length <= 0)
        return {};
    qsizetype keep = length - 1;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace

QString UsbIdText(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

QString PortDescription(const PortRecord& record, qsizetype maxLength)
{
    QString name = plain(record.description);
    const QString manufacturer = plain(record.manufacturer);
    const bool placeholder = manufacturer.startsWith(u'(') && manufacturer.endsWith(u')');
    if (!manufacturer.isEmpty() && !placeholder && !name.contains(manufacturer, Qt::CaseInsensitive))
        name = name.isEmpty() ? manufacturer : name + QStringLiteral(", ") + manufacturer;

    QStringList ids;
    if (record.vendorId && record.productId)
        ids.append(UsbIdText(*record.vendorId) + u':' + UsbIdText(*record.productId));
    const QString serial = plain(record.serialNumber);
    if (!serial.isEmpty())
        ids.append(serial);
    if (ids.isEmpty())
        return cut(name, maxLength);

    const QString idText = u'(' + ids.join(QStringLiteral(", ")) + u')';
    if (name.isEmpty())
        return cut(idText, maxLength);
    const qsizetype room = maxLength - idText.size() - 1;
    if (room < 2) // ids that fill the entry on their own: a serial number of a hundred characters
        return cut(name + u' ' + idText, maxLength);
    return cut(name, room) + u' ' + idText;
}

QString PortEntryText(const PortRecord& record)
{
    const QString description = PortDescription(record);
    return description.isEmpty() ? record.port : record.port + QStringLiteral("  ") + description;
}
