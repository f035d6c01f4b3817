#include "settings/SettingsCommands.h"

#include "link/CommandExchange.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"

const char* const NoDeviceMessage = "Устройство не выбрано.";
const char* const DumpFailedMessage = "Ошибка чтения формата.";
const char* const SettingsReadMessage = "Настройки прочитаны.";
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

bool send(CommandExchange& exchange, const ReaderRequest& request)
{
    const bool timedOut = exchange.COMSendWait(request.bytes.constData(), int(request.bytes.size()),
                                               request.awaited, request.waitMs);
    return !timedOut;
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
    int value = view.NumberValue(setting);
    *problem = NumberValueProblem(setting, value);
    if (!problem->isEmpty())
        return std::nullopt;
    if (setting == Setting::Wiegand)
        value = WiegandBits[size_t(value)];
    return NumberRequest(setting, value);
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

    const ReaderRequest dumpRequest = DumpRequest();
    if (!send(exchange, dumpRequest)) {
        outcome = tell(view, CommandOutcome::Failed, QString::fromUtf8(DumpFailedMessage));
        exchange.COM.Close();
        return outcome;
    }
    // Only what had arrived when the CR ended the wait is the dump.
    const DumpContents dump = CutDump(exchange.ReceivedText);
    for (const DumpValue& value : dump.values) {
        if (IsTextSetting(value.setting))
            view.PutText(value.setting, value.text);
        else
            view.PutNumber(value.setting, value.number);
    }

    QString message = QString::fromUtf8(SettingsReadMessage);
    if (!dump.skipped.isEmpty())
        message += QString::fromUtf8(SkippedItemsMessage) + dump.skipped.join(QStringLiteral(", "));
    outcome = tell(view, CommandOutcome::Done, message);
    exchange.COM.Close();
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
    for (Setting setting : AllSettings()) {
        if (!setRequest(view, setting, &problem))
            return tell(view, CommandOutcome::Refused, problem);
    }

    CommandOutcome outcome;
    if (!openPort(exchange, view, *portName, &outcome))
        return outcome;

    for (Setting setting : AllSettings()) {
        // Formed only now: a value edited during the write goes out as it is
        // now, and is checked again.
        const std::optional<ReaderRequest> request = setRequest(view, setting, &problem);
        if (!request)
            outcome = tell(view, CommandOutcome::Failed, problem);
        else if (!send(exchange, *request))
            outcome = tell(view, CommandOutcome::Failed, SetFailureMessage(setting));
        else
            continue;
        exchange.COM.Close();
        return outcome;
    }

    Pause(100);
    if (!send(exchange, StoreRequest()))
        outcome = tell(view, CommandOutcome::Failed, QString::fromUtf8(StoreFailedMessage));
    else
        outcome = tell(view, CommandOutcome::Done, QString::fromUtf8(SettingsWrittenMessage));
    exchange.COM.Close();
    return outcome;
}
