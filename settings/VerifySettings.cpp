#include "settings/VerifySettings.h"

#include "format/CodePage.h"
#include "settings/CommandSet.h"

#include <QCoreApplication>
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

QString SettingsWriteProblem(const SettingValues& values)
{
    for (const Setting setting : AllSettings) {
        const QString problem = IsTextSetting(setting)
                                    ? TextValueProblem(setting, values.text(setting))
                                    : NumberValueProblem(setting, values.number(setting).value_or(-1));
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString ComparedFileProblem(const SettingValues& values)
{
    SettingValues checked = values;
    if (!checked.number(Setting::Network))
        checked.setNumber(Setting::Network, 0);
    return SettingsWriteProblem(checked);
}

std::optional<QByteArray> WireValue(const SettingValues& values, Setting setting)
{
    if (IsTextSetting(setting))
        return values.text(setting);
    const std::optional<int> value = values.number(setting);
    if (!value)
        return std::nullopt;
    const std::optional<int> number = WireNumber(setting, *value);
    if (!number)
        return std::nullopt;
    return QByteArray::number(*number);
}

QList<SettingDifference> CompareWithReader(const SettingValues& values, const ReaderSettingsRead& reader)
{
    QList<SettingDifference> differences;
    for (const Setting setting : AllSettings) {
        const std::optional<QByteArray> file = WireValue(values, setting);
        if (!file)
            continue; // nothing to compare with
        if (const DumpFault* fault = reader.gaps.faultOf(setting)) {
            differences.append({setting, ToAnsi(fault->sent), *file, true});
            continue;
        }
        const std::optional<QByteArray> given =
            reader.given.test(size_t(setting)) ? WireValue(reader.values, setting) : std::nullopt;
        if (given != file)
            differences.append({setting, given, *file});
    }
    return differences;
}

QString VerifyFailedMessage(const QString& detail)
{
    return QCoreApplication::translate("VerifySettings", "Проверка не пройдена: ") + detail;
}

QString VerifyDifferenceMessage(const QList<SettingDifference>& differences)
{
    return VerifyFailedMessage(mnemonics(differences));
}

QString DiffMessage(const QList<SettingDifference>& differences)
{
    if (differences.isEmpty())
        return QCoreApplication::translate("VerifySettings", "Настройки совпадают с файлом.");
    return QCoreApplication::translate("VerifySettings", "Настройки отличаются от файла: ") + mnemonics(differences);
}
