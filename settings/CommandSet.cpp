#include "settings/CommandSet.h"

#include "format/CodePage.h"
#include "format/FormatLanguage.h"

#include <algorithm>

#include <QCoreApplication>

namespace {

// The reader's version item.
const QString VersionPrefix = QStringLiteral("ZVER");

// How many decimal digits a dump item gives a choice: as many as its
// largest wire number has.
int dumpDigits(Setting setting)
{
    const SettingRow& row = RowOf(setting);
    int largest = row.choices - 1;
    for (const int number : row.wireNumbers)
        largest = std::max(largest, number);
    int digits = 1;
    for (; largest >= 10; largest /= 10)
        ++digits;
    return digits;
}

// The value of `setting` in an item's text behind its prefix, or nothing
// when the setting cannot take it.
std::optional<DumpValue> takeValue(Setting setting, const QString& sent)
{
    DumpValue value{setting, {}, 0};
    switch (RowOf(setting).kind) {
    case SettingKind::Text:
        value.text = sent;
        return value;
    case SettingKind::Flag:
        if (sent.isEmpty())
            return std::nullopt;
        value.number = sent.at(0) == QLatin1Char('0') ? 0 : 1;
        return value;
    case SettingKind::Choice:
        break;
    }
    const int digits = dumpDigits(setting);
    if (sent.size() < digits)
        return std::nullopt;
    int number = 0;
    for (int i = 0; i < digits; ++i) {
        const QChar c = sent.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt; // a character's code is no value
        number = number * 10 + (c.unicode() - u'0');
    }
    const std::optional<int> choice = ChoiceOfWireNumber(setting, number);
    if (!choice || *choice < 0 || *choice >= RowOf(setting).choices)
        return std::nullopt;
    value.number = *choice;
    return value;
}

} // namespace

ReaderRequest DumpRequest()
{
    return {QByteArray("ZGET\r"), QByteArray("\r"), 5000};
}

ReaderRequest StoreRequest()
{
    return {QByteArray("ZSAV\r"), QByteArray("ZSAV0\r\n"), 1000};
}

QByteArray BootRequest()
{
    return QByteArray("RPOG\xC0\r", 6);
}

std::optional<ReaderRequest> TextRequest(Setting setting, const QByteArray& text)
{
    if (!IsTextSetting(setting) || text.size() > RowOf(setting).maxBytes)
        return std::nullopt;
    const QByteArray mnemonic = Mnemonic(setting);
    return ReaderRequest{mnemonic + text + '\r', mnemonic + "0\r\n", 1000};
}

std::optional<ReaderRequest> NumberRequest(Setting setting, int number)
{
    if (IsTextSetting(setting))
        return std::nullopt;
    const QByteArray bytes = Mnemonic(setting) + QByteArray::number(number) + "\r\n";
    return ReaderRequest{bytes, bytes, 1000};
}

QString TextValueProblem(Setting setting, const QByteArray& text)
{
    const QString name = SettingName(setting);
    const int maxBytes = RowOf(setting).maxBytes;
    if (text.size() > maxBytes)
        return QCoreApplication::translate("CommandSet", "Настройка «%1» длиннее %2 байт.").arg(name).arg(maxBytes);
    if (text.contains('\t') || text.contains('\r') || text.contains('\n'))
        return QCoreApplication::translate("CommandSet", "Настройка «%1» содержит табуляцию или перевод строки.")
            .arg(name);
    if (text.contains('\0'))
        return QCoreApplication::translate("CommandSet", "Настройка «%1» содержит нулевой байт.").arg(name);
    if (IsFormatSetting(setting) || IsArgumentsSetting(setting)) {
        // What the preview marks as wrong: the reader cannot print it right.
        const std::optional<std::string> error =
            IsFormatSetting(setting) ? FormatProblem(text.toStdString()) : ParseArgumentList(text.toStdString()).error;
        if (error)
            return QCoreApplication::translate("CommandSet", "Настройка «%1» содержит ошибку: %2.")
                .arg(name, FromAnsi(QByteArray::fromStdString(*error)));
    }
    if (setting == Setting::ByteOrder && !IsByteOrder(text))
        return QCoreApplication::translate("CommandSet",
                                           "Настройка «%1» должна состоять из восьми цифр от 0 до 7, а в ней «%2».")
            .arg(name, FromAnsi(text));
    return {};
}

bool IsByteOrder(const QByteArray& text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; });
}

QString UncarriedCharacterProblem(Setting setting, char32_t character)
{
    return QCoreApplication::translate("CommandSet", "Настройка «%1»: в кодовой странице считывателя нет символа %2.")
        .arg(SettingName(setting), ShownCharacter(character));
}

QString NumberValueProblem(Setting setting, int value)
{
    if (value >= 0 && value < RowOf(setting).choices)
        return {};
    return QCoreApplication::translate("CommandSet", "Настройка «%1»: значение не выбрано.").arg(SettingName(setting));
}

DumpContents CutDump(const QByteArray& received)
{
    const qsizetype lineEnd = received.indexOf('\r');
    const QString line = FromAnsi(lineEnd < 0 ? received : received.left(lineEnd));

    DumpContents contents;
    ReadGaps& gaps = contents.gaps;
    gaps.missing.set();
    // The latest item of each setting decides whether it is out of range.
    const auto settle = [&gaps](Setting setting, const QString* faultySent) {
        gaps.missing.reset(size_t(setting));
        gaps.outOfRange.removeIf([setting](const DumpFault& fault) { return fault.setting == setting; });
        if (faultySent)
            gaps.outOfRange.append({setting, *faultySent});
    };

    for (const QString& item : line.split(QLatin1Char('\t'))) {
        if (item.isEmpty())
            continue;
        const QStringView prefix = QStringView(item).left(4);
        if (prefix == VersionPrefix) {
            contents.version = item.mid(4, MaxDumpValueLength);
            continue;
        }
        const std::optional<Setting> known = SettingOfMnemonic(prefix);
        if (!known) {
            if (!gaps.unknown.contains(item))
                gaps.unknown.append(item);
            continue;
        }
        const Setting setting = *known;
        const QString sent = item.mid(4, MaxDumpValueLength);
        std::optional<DumpValue> value = takeValue(setting, sent);
        settle(setting, value ? nullptr : &sent);
        if (value)
            contents.values.append(*value);
    }
    return contents;
}
