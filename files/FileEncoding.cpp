#include "files/FileEncoding.h"

#include "format/CodePage.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Qt's UTF-16 decoder passes a lone surrogate through, where the code page
// would make it "?".
bool hasUnpairedSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

// Cyrillic text in the code page practically never reads as UTF-8: its
// letters are the bytes C0..FF, each of which UTF-8 must follow by a byte
// 80..BF, so two letters in a row (but for ё) are not UTF-8.
bool ReadsAsUtf8(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return false;
    // Stateless: a sequence cut off at the end counts as an error too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

Result<QString> DecodeSettingsFileText(const QByteArray& bytes)
{
    struct Bom
    {
        QByteArrayView mark;
        QStringConverter::Encoding encoding;
    };
    static const Bom boms[] = {
        {"\xEF\xBB\xBF", QStringConverter::Utf8},
        {"\xFF\xFE", QStringConverter::Utf16LE},
        {"\xFE\xFF", QStringConverter::Utf16BE},
    };
    for (const Bom& bom : boms) {
        if (bytes.startsWith(bom.mark)) {
            QStringDecoder decoder(bom.encoding,
                                   QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
            QString text = decoder.decode(QByteArrayView(bytes).sliced(bom.mark.size()));
            const bool halfUnit = bom.encoding != QStringConverter::Utf8 && (bytes.size() - bom.mark.size()) % 2 != 0;
            if (decoder.hasError() || halfUnit || hasUnpairedSurrogate(text))
                return CommandResult{
                    CommandResult::NotLoaded,
                    QCoreApplication::translate("FileEncoding",
                                                "Файл настроек повреждён: он объявляет кодировку %1, но содержит "
                                                "недопустимые для неё байты.")
                        .arg(QString::fromLatin1(QStringConverter::nameForEncoding(bom.encoding)))};
            return text;
        }
    }
    if (ReadsAsUtf8(bytes))
        return QString::fromUtf8(bytes);
    return FromAnsi(bytes);
}
