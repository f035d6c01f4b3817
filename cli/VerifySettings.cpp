#include "cli/VerifySettings.h"

#include <QStringList>

namespace {

const QByteArray& textOf(const SettingsFileData& data, Setting setting)
{
    if (setting <= Setting::ArgumentsICode) {
        const size_t cardType = size_t(setting) / 2;
        return size_t(setting) % 2 == 0 ? data.formats[cardType] : data.arguments[cardType];
    }
    return setting == Setting::NoCard ? data.noCard : data.order;
}

int numberOf(const SettingsFileData& data, Setting setting)
{
    switch (setting) {
    case Setting::Wiegand:
        return data.wiegand;
    case Setting::Compat:
        return data.compat ? 1 : 0;
    case Setting::Repeat:
        return data.repeat ? 1 : 0;
    default:
        return data.network.value_or(-1);
    }
}

} // namespace

QString SettingsWriteProblem(const SettingsFileData& data)
{
    for (const Setting setting : AllSettings()) {
        const QString problem = IsTextSetting(setting) ? TextValueProblem(setting, textOf(data, setting))
                                                       : NumberValueProblem(setting, numberOf(data, setting));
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
        const bool same = IsTextSetting(setting) ? textOf(written, setting) == textOf(readBack, setting)
                                                 : numberOf(written, setting) == numberOf(readBack, setting);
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
