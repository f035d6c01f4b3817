#include "settings/SettingsPort.h"

#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"

#include <QCoreApplication>

const char* const IncompleteReadMessage =
    QT_TRANSLATE_NOOP("SettingsPort", "Настройки прочитаны не все, файл настроек не записан.");

CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, ReaderSettingsRead* read)
{
    ValuesSettingsView view(portName, read->values);
    const CommandResult result = ReadSettings(exchange, view, &read->gaps);
    read->given = view.given();
    read->version = view.version();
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

CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                  const SettingSet& only)
{
    SettingValues sent = values;
    ValuesSettingsView view(portName, sent);
    return WriteSettings(exchange, view, only);
}

CommandResult CompareReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                    QList<SettingDifference>* differences)
{
    ReaderSettingsRead reader;
    const CommandResult read = ReadReaderSettings(exchange, portName, &reader);
    if (read.succeeded())
        *differences = CompareWithReader(values, reader);
    return read;
}

CommandResult VerifyReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                   const SettingSet& compared, ReadBack* found)
{
    ReaderSettingsRead reader;
    const CommandResult read = ReadReaderSettings(exchange, portName, &reader);
    if (read.end == CommandResult::Aborted)
        return read;
    if (!read.succeeded())
        return {CommandResult::Failed, VerifyFailedMessage(read.message)};
    QList<SettingDifference> differences = CompareWithReader(values, reader);
    differences.removeIf([&compared](const SettingDifference& d) { return !compared.test(size_t(d.setting)); });
    if (found)
        *found = {differences, reader.version};
    if (!differences.isEmpty())
        return {CommandResult::Failed, VerifyDifferenceMessage(differences)};
    return {};
}

CommandResult AwaitReaderAfterUpload(CommandExchange& exchange, const QByteArray& portName)
{
    CommandResult answered;
    for (int attempt = 0; attempt < UploadAnswerAttempts; ++attempt) {
        ReaderSettingsRead read;
        answered = ReadReaderSettings(exchange, portName, &read);
        if (answered.end != CommandResult::NoAnswer)
            return answered;
    }
    return {CommandResult::NoAnswer, {}};
}
