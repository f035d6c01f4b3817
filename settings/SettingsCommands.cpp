#include "settings/SettingsCommands.h"

#include "format/PrintableText.h"
#include "link/CommandExchange.h"
#include "link/LinkMessages.h"
#include "link/Log.h"
#include "link/OpenReaderPort.h"
#include "link/Result.h"
#include "link/SerialLine.h"
#include "settings/Log.h"

#include <QCoreApplication>

const char* const NoDeviceMessage = QT_TRANSLATE_NOOP("SettingsCommands", "Устройство не выбрано.");
const char* const DumpFailedMessage = QT_TRANSLATE_NOOP("SettingsCommands", "Ошибка чтения формата.");
const char* const SettingsReadMessage = QT_TRANSLATE_NOOP("SettingsCommands", "Настройки прочитаны.");
const char* const NoSettingsMessage =
    QT_TRANSLATE_NOOP("SettingsCommands",
                      "Считыватель не прислал настроек: в его ответе нет ни одной известной настройки. "
                      "Настройки в окне не изменены.");
const char* const StoreFailedMessage = QT_TRANSLATE_NOOP("SettingsCommands", "Ошибка сохранения.");
const char* const SettingsWrittenMessage = QT_TRANSLATE_NOOP("SettingsCommands", "Успешно записано.");

namespace {

// Every command ends here, with its port closed: the installer is told, and
// a command that did not do what was asked leaves a line in the log.
CommandResult tell(CommandExchange& exchange, SettingsView& view, const CommandResult& result)
{
    if (!result.shown())
        return result;
    if (result.kind() == MessageKind::Critical)
        qCWarning(lcSettings).noquote() << PortLogName(exchange.COM.DeviceName()) << PrintableOneLine(result.message);
    else if (result.kind() == MessageKind::Warning)
        qCInfo(lcSettings).noquote() << "refused:" << PrintableOneLine(result.message);
    view.ShowMessage(result.message, result.kind());
    return result;
}

// Ends a command that opened the port. The port is closed before the
// message is shown: a box can stay up for long, and meanwhile the port is
// free for the next command and a reader that floods the line costs nothing.
CommandResult finish(CommandExchange& exchange, SettingsView& view, const CommandResult& result)
{
    exchange.COM.Close();
    return tell(exchange, view, result);
}

// Sends `request` and waits for its acknowledgement. Nothing when it came;
// otherwise the command's end: `unanswered` (NoAnswer or NotAcknowledged,
// with `message`) after a time-out, the lost port, or quietly when aborted.
std::optional<CommandResult> exchangeRequest(CommandExchange& exchange, const ReaderRequest& request,
                                             CommandResult::End unanswered, const QString& message)
{
    switch (exchange.SendWait(request.bytes, request.awaited, request.waitMs)) {
    case WaitEnd::Answered:
        return std::nullopt;
    case WaitEnd::TimedOut:
        return CommandResult{unanswered, message};
    case WaitEnd::PortLost:
        return CommandResult{CommandResult::PortLost, PortLostMessage(exchange.COM.DeviceName())};
    case WaitEnd::Aborted:
        break;
    }
    return CommandResult{CommandResult::Aborted, {}};
}

// The set request of `setting` with the view's value of this moment, or
// Refused with the reason the value cannot be sent.
Result<ReaderRequest> setRequest(SettingsView& view, Setting setting)
{
    const auto refused = [](const QString& problem) { return CommandResult{CommandResult::Refused, problem}; };
    // (The checks above leave no value the request cannot carry.)
    const auto made = [&](const std::optional<ReaderRequest>& request) -> Result<ReaderRequest> {
        if (request)
            return *request;
        return refused(QString());
    };
    if (IsTextSetting(setting)) {
        // Never a "?" on the wire for a character the code page lacks.
        if (const std::optional<char32_t> uncarried = view.UncarriedCharacter(setting))
            return refused(UncarriedCharacterProblem(setting, *uncarried));
        const QByteArray text = view.TextValue(setting);
        if (const QString problem = TextValueProblem(setting, text); !problem.isEmpty())
            return refused(problem);
        return made(TextRequest(setting, text));
    }
    const int value = view.NumberValue(setting);
    if (const QString problem = NumberValueProblem(setting, value); !problem.isEmpty())
        return refused(problem);
    return made(NumberRequest(setting, *WireNumber(setting, value)));
}

} // namespace

CommandResult ReadSettings(CommandExchange& exchange, SettingsView& view, ReadGaps* gaps)
{
    view.SelectDefaultCardType();
    const std::optional<QByteArray> portName = view.PortName();
    if (!portName)
        return tell(exchange, view,
                    {CommandResult::Refused, QCoreApplication::translate("SettingsCommands", NoDeviceMessage)});

    const CommandResult opened = OpenReaderPort(exchange.COM, *portName);
    if (!opened.succeeded())
        return tell(exchange, view, opened);

    if (const auto unanswered = exchangeRequest(exchange, DumpRequest(), CommandResult::NoAnswer,
                                                QCoreApplication::translate("SettingsCommands", DumpFailedMessage)))
        return finish(exchange, view, *unanswered);
    // Only what had arrived when the CR ended the wait is the dump.
    const DumpContents dump = CutDump(exchange.ReceivedText);
    // Defaults kept in the window (or written to a file) would pass for the
    // reader's settings.
    if (dump.values.isEmpty() && !dump.version)
        return finish(exchange, view,
                      {CommandResult::NoAnswer, QCoreApplication::translate("SettingsCommands", NoSettingsMessage)});
    if (dump.version)
        view.PutVersion(*dump.version);
    for (const DumpValue& value : dump.values) {
        if (IsTextSetting(value.setting))
            view.PutText(value.setting, value.text);
        else
            view.PutNumber(value.setting, value.number);
    }
    // A list whose entries are the numbers themselves (the network mode)
    // shows no entry for a value off it; the Wiegand list keeps its entry.
    for (const DumpFault& fault : dump.gaps.outOfRange) {
        const SettingRow& row = RowOf(fault.setting);
        if (row.kind == SettingKind::Choice && row.wireNumbers.empty())
            view.PutNumber(fault.setting, -1);
    }
    if (gaps)
        *gaps = dump.gaps;
    if (!dump.gaps.empty())
        qCInfo(lcSettings).noquote() << PortLogName(exchange.COM.DeviceName())
                                     << "read without:" << PrintableOneLine(dump.gaps.text());

    QString message = QCoreApplication::translate("SettingsCommands", SettingsReadMessage);
    if (!dump.gaps.empty())
        message += QLatin1Char('\n') + dump.gaps.text();
    return finish(exchange, view, {CommandResult::Done, message});
}

CommandResult WriteSettings(CommandExchange& exchange, SettingsView& view, const SettingSet& only)
{
    const std::optional<QByteArray> portName = view.PortName();
    if (!portName)
        return tell(exchange, view,
                    {CommandResult::Refused, QCoreApplication::translate("SettingsCommands", NoDeviceMessage)});

    // A value that cannot go on the wire is refused before anything is sent:
    // half a write would leave the reader holding a mix of old and new.
    for (const Setting setting : AllSettings) {
        if (!only.test(size_t(setting)))
            continue;
        if (const Result<ReaderRequest> request = setRequest(view, setting); !request.succeeded())
            return tell(exchange, view, request.failure());
    }

    const CommandResult opened = OpenReaderPort(exchange.COM, *portName);
    if (!opened.succeeded())
        return tell(exchange, view, opened);

    for (const Setting setting : AllSettings) {
        if (!only.test(size_t(setting)))
            continue;
        // Formed only now: a value edited during the write goes out as it is
        // now, and is checked again.
        const Result<ReaderRequest> request = setRequest(view, setting);
        if (!request.succeeded())
            return finish(exchange, view, {CommandResult::Failed, request.failure().message});
        if (const auto unanswered =
                exchangeRequest(exchange, *request, CommandResult::NotAcknowledged, SetFailureMessage(setting)))
            return finish(exchange, view, *unanswered);
    }

    Pause(exchange.COM.Clock(), 100);
    if (const auto unanswered = exchangeRequest(exchange, StoreRequest(), CommandResult::NotAcknowledged,
                                                QCoreApplication::translate("SettingsCommands", StoreFailedMessage)))
        return finish(exchange, view, *unanswered);
    return finish(exchange, view,
                  {CommandResult::Done, QCoreApplication::translate("SettingsCommands", SettingsWrittenMessage)});
}
