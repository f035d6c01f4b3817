#include "station/JournalLine.h"

#include "format/PrintableText.h"

#include <QCoreApplication>

namespace {

constexpr char16_t Separator = u';';

QByteArray joined(const QStringList& fields)
{
    QStringList line;
    for (const QString& field : fields)
        line.append(CsvField(field));
    return line.join(Separator).toUtf8() + "\r\n";
}

} // namespace

QByteArray JournalHeader()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("Journal", text); };
    return "\xEF\xBB\xBF"
           + joined({tr("Время"), tr("Порт"), tr("Серийный номер USB"), tr("Версия считывателя"), tr("Файл настроек"),
                     tr("SHA-256 файла настроек"), tr("Прошивка"), tr("SHA-256 прошивки"), tr("Итог"), tr("Сообщение"),
                     tr("Отличия при проверке")});
}

QByteArray JournalLine(const JournalEntry& entry)
{
    return joined({entry.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), entry.port, entry.serialNumber,
                   entry.version, entry.settingsFile, entry.settingsSha256, entry.imageFile, entry.imageSha256,
                   entry.outcome, PrintableOneLine(entry.message), entry.differences.join(QStringLiteral(", "))});
}

QString CsvField(const QString& text)
{
    QString field = PrintableText(text);
    if (!field.isEmpty() && QStringView(u"=+-@").contains(field.front()))
        field.prepend(u'\'');
    const bool quoted = field.contains(Separator) || field.contains(u'"')
                        || (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quoted)
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}
