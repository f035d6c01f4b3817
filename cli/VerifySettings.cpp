#include "cli/VerifySettings.h"

#include "cli/SettingsFileValues.h"

#include <QStringList>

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

QList<Setting> DifferingSettings(const SettingsFileData& written, const SettingsFileData& readBack)
{
    QList<Setting> differing;
    for (const Setting setting : AllSettings()) {
        if (setting == Setting::Network && !written.network)
            continue;
        const bool same = IsTextSetting(setting) ? TextOf(written, setting) == TextOf(readBack, setting)
                                                 : NumberOf(written, setting) == NumberOf(readBack, setting);
        if (!same)
            differing.append(setting);
    }
    return differing;
}

QString VerifyFailedMessage(const QString& detail)
{
    return QStringLiteral("Проверка не пройдена: ") + detail;
}

QString DifferenceMessage(const QList<Setting>& settings)
{
    QStringList mnemonics;
    for (const Setting setting : settings)
        mnemonics.append(QString::fromLatin1(Mnemonic(setting)));
    return VerifyFailedMessage(mnemonics.join(QStringLiteral(", ")));
}
