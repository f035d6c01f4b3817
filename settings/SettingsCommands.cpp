#include "settings/SettingsCommands.h"

#include "link/CommandExchange.h"
#include "link/LinkMessages.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"

const char* const NoDeviceMessage = "Устройство не выбрано.";
const char* const DumpFailedMessage = "Ошибка чтения формата.";
const char* const SettingsReadMessage = "Настройки прочитаны.";
const char* const NoSettingsMessage = "Считыватель не прислал настроек: в его ответе нет ни одной известной настройки. "
                                      "Настройки в окне не изменены.";
const char* const SkippedItemsMessage = " Пропущены элементы: ";
const char* const StoreFailedMessage = "Ошибка сохранения.";
const char* const SettingsWrittenMessage = "Успешно записано.";

namespace {

// Shows the message and returns it as the outcome; the caller closes the
// port afterwards, so it stays open while the message is up.
CommandOutcome tell(SettingsView& view, CommandOutcome::Result result, const QString& message)
{
    view.ShowMessage(message, result == CommandOutcome::Done      ? MessageKind::Information
                              : result == CommandOutcome::Refused ? MessageKind::Warning
                                                                  : MessageKind::Critical);
    return {result, message};
}

// Opens the view's port. False with `outcome` set (the message has been
// shown) when the port cannot be opened.
bool openPort(CommandExchange& exchange, SettingsView& view, const QByteArray& portName, CommandOutcome* outcome)
{
    QString openError;
    const bool opened = OpenReaderPort(exchange.COM, portName, [&](const QString& message) {
        openError = message;
        view.ShowMessage(message, MessageKind::Critical);
    });
    if (!opened)
        *outcome = {CommandOutcome::Failed, openError};
    return opened;
}

WaitEnd send(CommandExchange& exchange, const ReaderRequest& request)
{
    return exchange.SendWait(request.bytes, request.awaited, request.waitMs);
}

// Ends a command that opened the port: the message is shown while the port
// is still open, then the port is closed.
CommandOutcome finish(CommandExchange& exchange, SettingsView& view, CommandOutcome::Result result,
                      const QString& message)
{
    const CommandOutcome outcome = tell(view, result, message);
    exchange.COM.Close();
    return outcome;
}

// Ends a command whose request went unanswered: the reader's failure
// `silentReader` after a time-out, the lost port, or quietly when aborted.
CommandOutcome fail(CommandExchange& exchange, SettingsView& view, WaitEnd end, const QString& silentReader)
{
    if (end == WaitEnd::Aborted) {
        exchange.COM.Close();
        return {CommandOutcome::Aborted, QString()};
    }
    return finish(exchange, view, CommandOutcome::Failed,
                  end == WaitEnd::PortLost ? PortLostMessage(exchange.COM.DeviceName()) : silentReader);
}

// The set request of `setting` with the view's value of this moment, or the
// reason the value cannot be sent.
std::optional<ReaderRequest> setRequest(SettingsView& view, Setting setting, QString* problem)
{
    if (IsTextSetting(setting)) {
        const QByteArray text = view.TextValue(setting);
        *problem = TextValueProblem(setting, text);
        return problem->isEmpty() ? TextRequest(setting, text) : std::nullopt;
    }
    const int value = view.NumberValue(setting);
    *problem = NumberValueProblem(setting, value);
    if (!problem->isEmpty())
        return std::nullopt;
    return NumberRequest(setting, *WireNumber(setting, value));
}

} // namespace

CommandOutcome ReadSettings(CommandExchange& exchange, SettingsView& view)
{
    view.SelectDefaultCardType();
    const std::optional<QByteArray> portName = view.PortName();
    if (!portName)
        return tell(view, CommandOutcome::Refused, QString::fromUtf8(NoDeviceMessage));

    CommandOutcome outcome;
    if (!openPort(exchange, view, *portName, &outcome))
        return outcome;

    const WaitEnd end = send(exchange, DumpRequest());
    if (end != WaitEnd::Answered)
        return fail(exchange, view, end, QString::fromUtf8(DumpFailedMessage));
    // Only what had arrived when the CR ended the wait is the dump.
    const DumpContents dump = CutDump(exchange.ReceivedText);
    // Defaults kept in the window (or written to a file) would pass for the
    // reader's settings.
    if (dump.values.isEmpty() && !dump.version)
        return finish(exchange, view, CommandOutcome::Failed, QString::fromUtf8(NoSettingsMessage));
    for (const DumpValue& value : dump.values) {
        if (IsTextSetting(value.setting))
            view.PutText(value.setting, value.text);
        else
            view.PutNumber(value.setting, value.number);
    }

    QString message = QString::fromUtf8(SettingsReadMessage);
    if (!dump.skipped.isEmpty())
        message += QString::fromUtf8(SkippedItemsMessage) + dump.skipped.join(QStringLiteral(", "));
    outcome = finish(exchange, view, CommandOutcome::Done, message);
    outcome.settingsRead = int(dump.values.size());
    return outcome;
}

CommandOutcome WriteSettings(CommandExchange& exchange, SettingsView& view)
{
    const std::optional<QByteArray> portName = view.PortName();
    if (!portName)
        return tell(view, CommandOutcome::Refused, QString::fromUtf8(NoDeviceMessage));

    // A value that cannot go on the wire is refused before anything is sent:
    // half a write would leave the reader holding a mix of old and new.
    QString problem;
    for (const Setting setting : AllSettings) {
        if (!setRequest(view, setting, &problem))
            return tell(view, CommandOutcome::Refused, problem);
    }

    CommandOutcome outcome;
    if (!openPort(exchange, view, *portName, &outcome))
        return outcome;

    for (const Setting setting : AllSettings) {
        // Formed only now: a value edited during the write goes out as it is
        // now, and is checked again.
        const std::optional<ReaderRequest> request = setRequest(view, setting, &problem);
        if (!request)
            return finish(exchange, view, CommandOutcome::Failed, problem);
        const WaitEnd end = send(exchange, *request);
        if (end != WaitEnd::Answered)
            return fail(exchange, view, end, SetFailureMessage(setting));
    }

    Pause(100);
    const WaitEnd end = send(exchange, StoreRequest());
    if (end != WaitEnd::Answered)
        return fail(exchange, view, end, QString::fromUtf8(StoreFailedMessage));
    return finish(exchange, view, CommandOutcome::Done, QString::fromUtf8(SettingsWrittenMessage));
}
