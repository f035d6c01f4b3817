#include "link/Log.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

// Nothing, not even a warning, unless a logging rule switches it on.
Q_LOGGING_CATEGORY(lcLink, "vireo.link", QtFatalMsg)

QString WireText(const QByteArray& bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    QByteArray text;
    text.reserve(bytes.size() + bytes.size() / 4 + 2);
    text += '"';
    for (const char c : bytes) {
        switch (c) {
        case '\r':
            text += "\\r";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\t':
            text += "\\t";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '"':
            text += "\\\"";
            break;
        default:
            if (c >= 0x20 && c < 0x7F) {
                text += c;
            } else {
                text += "\\x";
                text += Hex[uchar(c) >> 4];
                text += Hex[uchar(c) & 0x0F];
            }
        }
    }
    text += '"';
    return QString::fromLatin1(text);
}

QString PortLogName(const QByteArray& deviceName)
{
    return deviceName.isEmpty() ? QStringLiteral("(no port)") : PrintableText(FromAnsi(deviceName));
}
