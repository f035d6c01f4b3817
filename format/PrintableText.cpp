#include "format/PrintableText.h"

#include <QStringList>

namespace {

// Control characters as C escapes (\n, \r, \t, \xHH); with `quoting`
// also the backslash and the double quote, so that the text can stand
// between double quotes and be read back unambiguously; with `asciiOnly`
// every character above ASCII too.
QString escaped(const QString& text, bool quoting, bool asciiOnly = false)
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
        else if (quoting && (u == u'\\' || u == u'"'))
            printable += QLatin1Char('\\') + c;
        else if (u < 0x20 || (u >= 0x7F && (u < 0xA0 || asciiOnly)) || u == 0x2028 || u == 0x2029)
            printable += QStringLiteral("\\x%1").arg(int(u), u > 0xFF ? 4 : 2, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

QStringList printableLinesOf(const QString& message)
{
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = escaped(line, false);
    return lines;
}

} // namespace

QString PrintableText(const QString& text)
{
    return escaped(text, false);
}

QString QuotedText(const QString& text)
{
    return u'"' + escaped(text, true) + u'"';
}

QString QuotedBytes(const QByteArray& bytes)
{
    return u'"' + escaped(QString::fromLatin1(bytes), true, true) + u'"';
}

QString PrintableLines(const QString& message)
{
    return printableLinesOf(message).join(QLatin1Char('\n'));
}

QString PrintableOneLine(const QString& message)
{
    return printableLinesOf(message).join(QStringLiteral(" — "));
}
