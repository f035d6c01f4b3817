/*
 * Reduces file data and a reader's dump to the bytes a write would send, then compares those
 * bytes, so both sides go through the same conversion in WireValue. The resulting list of
 * differences feeds the messages, which name settings by mnemonic. SettingsWriteProblem stands
 * apart: it checks values before a write and stops at the first bad one.
 */
#include "cli/VerifySettings.h"

#include "cli/SettingsFileValues.h"

#include <QStringList>

namespace {

QString mnemonics(const QList<SettingDifference>& differences)
{
    QStringList names;
    for (const SettingDifference& difference : differences)
        names.append(QString::fromLatin1(Mnemonic(difference.setting)));
    return names.join(QStringLiteral(", "));
}

} // namespace

QString SettingsWriteProblem(const SettingsFileData& data)
{
    for (const Setting setting : AllSettings()) {
        const QString problem = IsTextSetting(setting) ? TextValueProblem(setting, TextOf(data, setting))
                                                       : NumberValueProblem(setting, NumberOf(data, setting));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

std::optional<QByteArray> WireValue(const SettingsFileData& data, Setting setting)
{
    if (IsTextSetting(setting))
        return TextOf(data, setting);
    // Without this test NumberOf would give -1 for the missing mode, and "-1" would pass for a
    // real value.
    if (setting == Setting::Network && !data.network)
        return std::nullopt;
    int value = NumberOf(data, setting);
    if (setting == Setting::Wiegand) {
        // The list position is checked before it is used as an index; a negative one must not
        // reach the size_t cast below.
        if (value < 0 || size_t(value) >= WiegandBits.size())
            return std::nullopt;
        value = WiegandBits[size_t(value)];
    }
    return QByteArray::number(value);
}

QList<SettingDifference> CompareWithReader(const SettingsFileData& data, const ReaderSettingsRead& reader)
{
    QList<SettingDifference> differences;
    for (const Setting setting : AllSettings()) {
        const std::optional<QByteArray> file = WireValue(data, setting);
        if (!file)
            continue; // nothing to compare with
        const std::optional<QByteArray> given =
            reader.given.test(size_t(setting)) ? WireValue(reader.values, setting) : std::nullopt;
        // An empty optional is unequal to one with a value, so a setting absent from the dump is
        // listed as a difference.
        if (given != file)
            differences.append({setting, given, *file});
    }
    return differences;
}

QString VerifyFailedMessage(const QString& detail)
{
    return QStringLiteral("Проверка не пройдена: ") + detail;
}

QString VerifyDifferenceMessage(const QList<SettingDifference>& differences)
{
    return VerifyFailedMessage(mnemonics(differences));
}

QString DiffMessage(const QList<SettingDifference>& differences)
{
    if (differences.isEmpty())
        return QStringLiteral("Настройки совпадают с файлом.");
    return QStringLiteral("Настройки отличаются от файла: ") + mnemonics(differences);
}
