#include "cli/SettingsPort.h"

#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"

const char* const NoNetworkMessage =
    "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.";

namespace {

int exitStatus(const CommandOutcome& outcome)
{
    switch (outcome.result) {
    case CommandOutcome::Done:
        return 0;
    case CommandOutcome::Refused:
        return 2;
    default:
        return 1;
    }
}

} // namespace

SettingsPortResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, SettingValues* values,
                                      std::bitset<SettingCount>* given)
{
    ValuesSettingsView view(portName, *values);
    const CommandOutcome outcome = ReadSettings(exchange, view);
    if (given)
        *given = view.given();
    // A file must hold every setting: from a dump without any it would be
    // made-up defaults passing for the reader's.
    if (outcome.result == CommandOutcome::Done && outcome.settingsRead == 0)
        return {1, QString::fromUtf8(NoSettingsMessage)};
    return {exitStatus(outcome), outcome.message};
}

SettingsPortResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName,
                                       const SettingValues& values)
{
    SettingValues sent = values;
    ValuesSettingsView view(portName, sent);
    const CommandOutcome outcome = WriteSettings(exchange, view);
    return {exitStatus(outcome), outcome.message};
}
