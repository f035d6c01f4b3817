#include "firmware/FirmwareTransfer.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Log.h"
#include "firmware/Slip.h"
#include "format/PrintableText.h"
#include "link/CommandExchange.h"
#include "link/LinkMessages.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"
#include "settings/CommandSet.h"

#include <optional>

namespace {

constexpr int GreetingAttempts = 6;
constexpr int GreetingTimeoutMs = 50;
constexpr int BlockTimeoutMs = 2000;
constexpr int BootLoaderStartMs = 15;
constexpr int BaudRate = 9600;

const QByteArray GreetingAnswer = QByteArrayLiteral("ASK106 000\r\n");
const QByteArray BlockAcknowledgement = QByteArrayLiteral("\r\n");

// Every end of the boot-loader entry and of a transfer: a failure leaves a
// line in the log.
CommandResult ended(CommandResult::End end, const QString& message)
{
    const CommandResult result{end, message};
    if (result.shown() && !result.succeeded())
        qCWarning(lcFirmware).noquote() << PrintableOneLine(message);
    return result;
}

// The end of a transfer whose wait was cut short: the port went away, or
// the exchange was aborted. Null for the other ends of a wait.
std::optional<CommandResult> cutShort(SerialComm& com, WaitEnd end)
{
    if (end != WaitEnd::PortLost && end != WaitEnd::Aborted)
        return std::nullopt;
    com.Close();
    if (end == WaitEnd::Aborted)
        return ended(CommandResult::Aborted, QString());
    return ended(CommandResult::PortLost, PortLostMessage(com.DeviceName()));
}

// Blocks as the installer counts them: from 1, the short tail included.
int framesOf(const FirmwareImage& image)
{
    return int(image.wholeBlocks()) + (image.tailLength() > 0 ? 1 : 0);
}

} // namespace

FirmwareResult FirmwareResultOf(const CommandResult& result)
{
    switch (result.end) {
    case CommandResult::Done:
    case CommandResult::Unconfirmed:
        return FirmwareSent;
    case CommandResult::PortLost:
        return FirmwarePortLost;
    case CommandResult::Aborted:
        return FirmwareAborted;
    case CommandResult::NoAnswer:
        return FirmwareNoGreeting;
    case CommandResult::NotAcknowledged:
        return FirmwareBlockNotAcknowledged;
    case CommandResult::NotOpened:
    case CommandResult::Refused: // never the end of a transfer: it sends nothing
    case CommandResult::Failed:  // likewise
        break;
    }
    return FirmwarePortNotOpened;
}

CommandResult EnterBootLoader(CommandExchange& exchange, const QByteArray& portName)
{
    OpenPortOptions options;
    options.pauseBeforeOpenMs = 100;
    const CommandResult opened = OpenReaderPort(exchange.COM, portName, options);
    if (!opened.succeeded())
        return ended(opened.end, opened.message);
    if (const auto stopped = cutShort(exchange.COM, exchange.SendWait(BootRequest(), {}, 0)))
        return *stopped;
    // The pause is the boot loader's: it counts from the request's last byte
    // on the line, not from when it was queued.
    exchange.COM.Drain();
    if (exchange.COM.WasLost())
        return *cutShort(exchange.COM, WaitEnd::PortLost);
    Pause(BootLoaderStartMs);
    return {};
}

CommandResult SendFirmware(CommandExchange& exchange, const FirmwareImage& image, const FirmwareProgress& progress)
{
    SerialComm& com = exchange.COM;
    const QByteArray greeting = SlipFrame("PROG");

    // Each attempt starts from a freshly opened port: a boot loader that
    // came up late gets a clean line.
    for (int attempt = 1;; ++attempt) {
        if (com.Active())
            com.Close();
        com.SetBaudrate(BaudRate);
        const CommandResult opened = OpenPort(com, QStringLiteral("ERROR opening "));
        if (!opened.succeeded())
            return ended(opened.end, opened.message);
        com.PurgeReadWrite();
        if (progress.setMaximum)
            progress.setMaximum(int(image.wholeBlocks()) - 1);

        const WaitEnd end = exchange.SendWait(greeting, GreetingAnswer, GreetingTimeoutMs);
        if (end == WaitEnd::Answered)
            break;
        if (const auto stopped = cutShort(com, end))
            return *stopped;
        if (attempt == GreetingAttempts) {
            com.Close();
            return ended(CommandResult::NoAnswer,
                         QStringLiteral("Загрузчик считывателя не ответил (попыток: %1). Прошивка не загружена.")
                             .arg(GreetingAttempts));
        }
    }

    const quint32 wholeBlocks = image.wholeBlocks();
    for (quint32 index = 0; index < wholeBlocks; ++index) {
        const WaitEnd end = exchange.SendWait(SlipFrame(image.block(index)), BlockAcknowledgement, BlockTimeoutMs);
        if (const auto stopped = cutShort(com, end))
            return *stopped;
        if (end == WaitEnd::TimedOut) {
            com.Close();
            return ended(CommandResult::NotAcknowledged,
                         QStringLiteral("Загрузчик не подтвердил блок %1 из %2. Прошивка не загружена.")
                             .arg(index + 1)
                             .arg(framesOf(image)));
        }
        if (progress.setPosition)
            progress.setPosition(int(index));
    }

    if (image.tailLength() == 0) {
        Pause(100);
        com.Close();
        Pause(100);
        return ended(CommandResult::Done, QStringLiteral("Прошивка загружена."));
    }

    // The tail's acknowledgement ends the wait early; its absence is
    // reported, but the payload has gone out.
    const WaitEnd end = exchange.SendWait(SlipFrame(image.block(wholeBlocks)), BlockAcknowledgement, BlockTimeoutMs);
    if (const auto stopped = cutShort(com, end))
        return *stopped;
    Pause(100);
    com.Close();
    if (end == WaitEnd::Answered)
        return ended(CommandResult::Done, QStringLiteral("Прошивка загружена."));
    return ended(CommandResult::Unconfirmed,
                 QStringLiteral("Прошивка передана, но загрузчик не подтвердил последний блок "
                                "(%1 из %1). Проверьте считыватель.")
                     .arg(framesOf(image)));
}
