#include "cli/SettingsPort.h"

#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"

#include <QCoreApplication>

const char* const NoNetworkMessage =
    QT_TRANSLATE_NOOP("SettingsPort", "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.");
const char* const IncompleteReadMessage =
    QT_TRANSLATE_NOOP("SettingsPort", "Настройки прочитаны не все, файл настроек не записан.");

CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, ReaderSettingsRead* read)
{
    ValuesSettingsView view(portName, read->values);
    const CommandResult result = ReadSettings(exchange, view, &read->gaps);
    read->given = view.given();
    for (const DumpFault& fault : read->gaps.outOfRange)
        read->given.reset(size_t(fault.setting)); // given no entry, not a value
    if (result.succeeded() && read->given.none())
        return {CommandResult::NoAnswer, QCoreApplication::translate("SettingsCommands", NoSettingsMessage)};
    return result;
}

CommandResult ReadReaderSettingsForFile(CommandExchange& exchange, const QByteArray& portName, SettingValues* values)
{
    ReaderSettingsRead read{*values, {}, {}};
    const CommandResult result = ReadReaderSettings(exchange, portName, &read);
    if (!result.succeeded())
        return result;
    if (!read.gaps.complete())
        return {CommandResult::NoAnswer, QCoreApplication::translate("SettingsPort", IncompleteReadMessage)
                                             + QLatin1Char('\n') + read.gaps.text()};
    *values = read.values;
    return result;
}

CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values)
{
    SettingValues sent = values;
    ValuesSettingsView view(portName, sent);
    return WriteSettings(exchange, view);
}
