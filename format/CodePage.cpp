#include "format/CodePage.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <unordered_map>

#ifdef Q_OS_WIN

QByteArray ToAnsi(const QString& text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

QString FromAnsi(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
}

#else

namespace {

// Windows-1251 is a single-byte code page: one table each way, built once from
// Qt's (ICU's) decoder, so that unmappable characters can be told apart from
// a genuine 0x1A and turned into '?'.
struct Cp1251Tables
{
    std::array<char16_t, 256> toUnicode{};
    std::unordered_map<char16_t, char> fromUnicode;

    Cp1251Tables()
    {
        QStringDecoder decoder("windows-1251");
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
            // A byte the code page leaves undefined stands for the C1 control
            // of the same value, as Windows' own conversion gives it.
            const char16_t unit = (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                                      ? decoded.at(0).unicode()
                                      : static_cast<char16_t>(b);
            toUnicode[static_cast<size_t>(b)] = unit;
            fromUnicode.emplace(unit, byte);
        }
    }
};

const Cp1251Tables& tables()
{
    static const Cp1251Tables instance;
    return instance;
}

} // namespace

QByteArray ToAnsi(const QString& text)
{
    const auto& t = tables();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i; // one code point outside the BMP: one '?'
            out.append('?');
            continue;
        }
        const auto it = t.fromUnicode.find(c.unicode());
        out.append(it != t.fromUnicode.end() ? it->second : '?');
    }
    return out;
}

QString FromAnsi(const QByteArray& bytes)
{
    const auto& t = tables();
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(t.toUnicode[static_cast<unsigned char>(bytes.at(i))]);
    return out;
}

#endif

std::optional<char32_t> FirstUncarriedCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString character = text.sliced(i, pair ? 2 : 1).toString();
        // Carried when it comes back from the code page as it went in.
        if (FromAnsi(ToAnsi(character)) != character)
            return pair ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                        : char32_t(character.at(0).unicode());
        i += character.size();
    }
    return std::nullopt;
}

QString ShownCharacter(char32_t character)
{
    return QCoreApplication::translate("CodePage", "«%1» (U+%2)")
        .arg(QString::fromUcs4(&character, 1), QString::number(character, 16).toUpper().rightJustified(4, u'0'));
}
