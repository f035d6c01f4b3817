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
    static const char* const Columns[] = {
        QT_TRANSLATE_NOOP("Journal", "Время"),
        QT_TRANSLATE_NOOP("Journal", "Порт"),
        QT_TRANSLATE_NOOP("Journal", "Серийный номер USB"),
        QT_TRANSLATE_NOOP("Journal", "Версия считывателя"),
        QT_TRANSLATE_NOOP("Journal", "Файл настроек"),
        QT_TRANSLATE_NOOP("Journal", "SHA-256 файла настроек"),
        QT_TRANSLATE_NOOP("Journal", "Прошивка"),
        QT_TRANSLATE_NOOP("Journal", "SHA-256 прошивки"),
        QT_TRANSLATE_NOOP("Journal", "Итог"),
        QT_TRANSLATE_NOOP("Journal", "Сообщение"),
        QT_TRANSLATE_NOOP("Journal", "Отличия при проверке"),
    };
    QStringList header;
    for (const char* column : Columns)
        header.append(QCoreApplication::translate("Journal", column));
    return "\xEF\xBB\xBF" + joined(header);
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
