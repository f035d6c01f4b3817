#include "firmware/FirmwareTransfer.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Slip.h"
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

FirmwareOutcome outcome(int result, const QString& message, bool lastBlockConfirmed = true)
{
    return FirmwareOutcome{result, lastBlockConfirmed, message};
}

// The end of a transfer whose wait was cut short: the port went away, or
// the exchange was aborted. Null for the other ends of a wait.
std::optional<FirmwareOutcome> cutShort(SerialComm& com, WaitEnd end)
{
    if (end != WaitEnd::PortLost && end != WaitEnd::Aborted)
        return std::nullopt;
    com.Close();
    if (end == WaitEnd::Aborted)
        return outcome(FirmwareAborted, QString());
    return outcome(FirmwarePortLost, PortLostMessage(com.DeviceName()));
}

// Blocks as the installer counts them: from 1, the short tail included.
int framesOf(const FirmwareImage& image)
{
    return int(image.wholeBlocks()) + (image.tailLength() > 0 ? 1 : 0);
}

} // namespace

bool EnterBootLoader(CommandExchange& exchange, const QByteArray& portName,
                     const std::function<void(const QString&)>& showMessage)
{
    OpenPortOptions options;
    options.pauseBeforeOpenMs = 100;
    if (!OpenReaderPort(exchange.COM, portName, showMessage, options))
        return false;
    if (exchange.SendWait(BootRequest(), {}, 0) == WaitEnd::Aborted) {
        exchange.COM.Close();
        return false;
    }
    // The pause is the boot loader's: it counts from the request's last byte
    // on the line, not from when it was queued.
    exchange.COM.Drain();
    if (exchange.COM.WasLost()) {
        exchange.COM.Close();
        if (showMessage)
            showMessage(PortLostMessage(exchange.COM.DeviceName()));
        return false;
    }
    Pause(BootLoaderStartMs);
    return true;
}

FirmwareOutcome SendFirmware(CommandExchange& exchange, const FirmwareImage& image, const FirmwareProgress& progress)
{
    SerialComm& com = exchange.COM;
    const QByteArray greeting = SlipFrame("PROG");

    // Each attempt starts from a freshly opened port: a boot loader that
    // came up late gets a clean line.
    for (int attempt = 1;; ++attempt) {
        if (com.Active())
            com.Close();
        com.SetBaudrate(BaudRate);
        try {
            com.Open();
        } catch (const PortOpenError& error) {
            return outcome(FirmwarePortNotOpened,
                           OpenFailureMessage(QStringLiteral("ERROR opening "), com.DeviceName(), error));
        }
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
            return outcome(FirmwareNoGreeting,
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
            return outcome(FirmwareBlockNotAcknowledged,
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
        return outcome(FirmwareSent, QStringLiteral("Прошивка загружена."));
    }

    // The tail's acknowledgement ends the wait early; its absence is
    // reported, but the payload has gone out.
    const WaitEnd end = exchange.SendWait(SlipFrame(image.block(wholeBlocks)), BlockAcknowledgement, BlockTimeoutMs);
    if (const auto stopped = cutShort(com, end))
        return *stopped;
    Pause(100);
    com.Close();
    if (end == WaitEnd::Answered)
        return outcome(FirmwareSent, QStringLiteral("Прошивка загружена."));
    return outcome(FirmwareSent,
                   QStringLiteral("Прошивка передана, но загрузчик не подтвердил последний блок "
                                  "(%1 из %1). Проверьте считыватель.")
                       .arg(framesOf(image)),
                   false);
}
