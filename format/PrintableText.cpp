#include "format/PrintableText.h"

#include <QStringList>

QString PrintableText(const QString& text)
{
    QString printable;
    printable.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            printable += QLatin1String("\\n");
        else if (u == u'\r')
            printable += QLatin1String("\\r");
        else if (u == u'\t')
            printable += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029)
            printable += QStringLiteral("\\x%1").arg(int(u), u > 0xFF ? 4 : 2, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

namespace {

QStringList printableLinesOf(const QString& message)
{
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = PrintableText(line);
    return lines;
}

} // namespace

QString PrintableLines(const QString& message)
{
    return printableLinesOf(message).join(QLatin1Char('\n'));
}

QString PrintableOneLine(const QString& message)
{
    return printableLinesOf(message).join(QStringLiteral(" — "));
}
