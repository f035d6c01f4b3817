#include "firmware/FirmwareTransfer.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Log.h"
#include "firmware/Slip.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "link/CommandExchange.h"
#include "link/LinkMessages.h"
#include "link/OpenReaderPort.h"
#include "link/SerialLine.h"
#include "settings/CommandSet.h"

#include <optional>

#include <QCoreApplication>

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
// the exchange was aborted. Null for the other ends of a wait. `block` is
// the block (from 1) on its way when the port went away, 0 before the
// first one.
std::optional<CommandResult> cutShort(SerialLine& com, WaitEnd end, int block = 0, int blocks = 0)
{
    if (end != WaitEnd::PortLost && end != WaitEnd::Aborted)
        return std::nullopt;
    com.Close();
    if (end == WaitEnd::Aborted)
        return ended(CommandResult::Aborted, QString());
    if (block == 0)
        return ended(CommandResult::PortLost, PortLostMessage(com.DeviceName()));
    return ended(
        CommandResult::PortLost,
        QCoreApplication::translate("FirmwareTransfer",
                                    "Связь с портом %1 потеряна на блоке %2 из %3: устройство отключено или кабель "
                                    "отсоединён. Прошивка загружена не полностью: подключите считыватель и загрузите "
                                    "прошивку ещё раз.")
            .arg(PrintableText(FromAnsi(com.DeviceName())))
            .arg(block)
            .arg(blocks));
}

// The installer asked to stop: the port is closed before the message shows.
// `done` blocks of `blocks` went through.
std::optional<CommandResult> cancelled(SerialLine& com, const FirmwareProgress& progress, int done, int blocks)
{
    if (!progress.cancelRequested || !progress.cancelRequested())
        return std::nullopt;
    com.Close();
    if (done == 0)
        return ended(CommandResult::Failed,
                     QCoreApplication::translate(
                         "FirmwareTransfer",
                         "Загрузка прошивки прервана до первого блока. Считыватель остаётся в загрузчике: "
                         "чтобы он снова заработал, загрузите прошивку ещё раз."));
    return ended(
        CommandResult::Failed,
        QCoreApplication::translate("FirmwareTransfer",
                                    "Загрузка прошивки прервана после блока %1 из %2. Прошивка загружена не полностью, "
                                    "считыватель остаётся в загрузчике: чтобы он снова заработал, загрузите прошивку "
                                    "ещё раз.")
            .arg(done)
            .arg(blocks));
}

} // namespace

int FirmwareBlocks(const FirmwareImage& image)
{
    return int(image.wholeBlocks()) + (image.tailLength() > 0 ? 1 : 0);
}

CommandResult EnterBootLoader(CommandExchange& exchange, const QByteArray& portName)
{
    OpenPortOptions options;
    options.pauseBeforeOpenMs = 100;
    const CommandResult opened = OpenReaderPort(exchange.COM, portName, options);
    if (!opened.succeeded())
        return ended(opened.end, opened.message);
    SerialLine& com = exchange.COM;
    if (const auto stopped = cutShort(com, exchange.SendWait(BootRequest(), {}, 0)))
        return *stopped;
    // The pause is the boot loader's: it counts from the request's last byte
    // on the line, not from when it was queued.
    if (!com.Drain()) {
        if (com.WasLost())
            return *cutShort(com, WaitEnd::PortLost);
        com.Close();
        return ended(CommandResult::Failed,
                     QCoreApplication::translate(
                         "FirmwareTransfer",
                         "Запрос перехода в загрузчик не ушёл в порт %1 за отведённое время. Прошивка не "
                         "загружена.")
                         .arg(PrintableText(FromAnsi(com.DeviceName()))));
    }
    // Waited on the line rather than slept: a line lost meanwhile is
    // noticed here, before the transfer reopens the port.
    if (const auto stopped = cutShort(com, exchange.SendWait({}, {}, BootLoaderStartMs)))
        return *stopped;
    return {};
}

CommandResult SendFirmware(CommandExchange& exchange, const FirmwareImage& image, const FirmwareProgress& progress)
{
    SerialLine& com = exchange.COM;
    const QByteArray greeting = SlipFrame("PROG");
    const int blocks = FirmwareBlocks(image);
    // Lost after the boot request: reopening would forget the loss and blame
    // the open.
    if (com.WasLost())
        return *cutShort(com, WaitEnd::PortLost);

    // Each attempt starts from a freshly opened port: a boot loader that
    // came up late gets a clean line.
    for (int attempt = 1;; ++attempt) {
        if (const auto stopped = cancelled(com, progress, 0, blocks))
            return *stopped;
        if (com.Active())
            com.Close();
        com.SetBaudrate(BaudRate);
        const CommandResult opened = OpenPort(com, QStringLiteral("ERROR opening "));
        if (!opened.succeeded())
            return ended(opened.end, opened.message);
        com.PurgeReadWrite();

        const WaitEnd end = exchange.SendWait(greeting, GreetingAnswer, GreetingTimeoutMs);
        if (end == WaitEnd::Answered)
            break;
        if (const auto stopped = cutShort(com, end))
            return *stopped;
        if (attempt == GreetingAttempts) {
            com.Close();
            return ended(
                CommandResult::NoAnswer,
                QCoreApplication::translate("FirmwareTransfer",
                                            "Загрузчик считывателя не ответил (попыток: %1). Прошивка не загружена.")
                    .arg(GreetingAttempts));
        }
    }

    const quint32 wholeBlocks = image.wholeBlocks();
    for (quint32 index = 0; index < wholeBlocks; ++index) {
        const int block = int(index) + 1;
        if (const auto stopped = cancelled(com, progress, block - 1, blocks))
            return *stopped;
        const WaitEnd end = exchange.SendWait(SlipFrame(image.block(index)), BlockAcknowledgement, BlockTimeoutMs);
        if (const auto stopped = cutShort(com, end, block, blocks))
            return *stopped;
        if (end == WaitEnd::TimedOut) {
            com.Close();
            return ended(CommandResult::NotAcknowledged,
                         QCoreApplication::translate("FirmwareTransfer",
                                                     "Загрузчик не подтвердил блок %1 из %2. Прошивка не загружена.")
                             .arg(block)
                             .arg(blocks));
        }
        if (progress.blockSent)
            progress.blockSent(block, blocks);
    }

    if (image.tailLength() == 0) {
        Pause(com.Clock(), 100);
        com.Close();
        Pause(com.Clock(), 100);
        return ended(CommandResult::Done, QCoreApplication::translate("FirmwareTransfer", "Прошивка загружена."));
    }

    // The tail's acknowledgement ends the wait early; its absence is
    // reported, but the payload has gone out.
    if (const auto stopped = cancelled(com, progress, blocks - 1, blocks))
        return *stopped;
    const WaitEnd end = exchange.SendWait(SlipFrame(image.block(wholeBlocks)), BlockAcknowledgement, BlockTimeoutMs);
    if (const auto stopped = cutShort(com, end, blocks, blocks))
        return *stopped;
    if (end == WaitEnd::Answered && progress.blockSent)
        progress.blockSent(blocks, blocks);
    Pause(com.Clock(), 100);
    com.Close();
    if (end == WaitEnd::Answered)
        return ended(CommandResult::Done, QCoreApplication::translate("FirmwareTransfer", "Прошивка загружена."));
    return ended(CommandResult::Unconfirmed,
                 QCoreApplication::translate("FirmwareTransfer",
                                             "Прошивка передана, но загрузчик не подтвердил последний блок "
                                             "(%1 из %1). Проверьте считыватель.")
                     .arg(blocks));
}
