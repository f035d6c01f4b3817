#include "cli/SettingsPort.h"

#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"

const char* const NoNetworkMessage = "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.";

CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, SettingValues* values,
                                 std::bitset<SettingCount>* given)
{
    ValuesSettingsView view(portName, *values);
    const CommandResult read = ReadSettings(exchange, view);
    if (given)
        *given = view.given();
    // A file must hold every setting: from a dump without any it would be
    // made-up defaults passing for the reader's.
    if (read.succeeded() && view.given().none())
        return {CommandResult::NoAnswer, QString::fromUtf8(NoSettingsMessage)};
    return read;
}

CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values)
{
    SettingValues sent = values;
    ValuesSettingsView view(portName, sent);
    return WriteSettings(exchange, view);
}
