#include "firmware/FirmwareTransfer.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Slip.h"
#include "format/CodePage.h"
#include "link/CommandExchange.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"
#include "settings/CommandSet.h"

#include <QDir>

namespace {

constexpr int GreetingAttempts = 6;
constexpr int GreetingTimeoutMs = 50;
constexpr int BlockTimeoutMs = 2000;
constexpr int BaudRate = 9600;

const QByteArray GreetingAnswer = QByteArrayLiteral("ASK106 000\r\n");
const QByteArray BlockAcknowledgement = QByteArrayLiteral("\r\n");

bool sendAndWait(CommandExchange& exchange, const QByteArray& bytes, const QByteArray& expected, int timeoutMs)
{
    return exchange.COMSendWait(bytes.constData(), int(bytes.size()), expected, timeoutMs);
}

FirmwareOutcome outcome(int result, const QString& message, bool lastBlockConfirmed = true)
{
    return FirmwareOutcome{result, lastBlockConfirmed, message};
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
    sendAndWait(exchange, BootRequest(), {}, 0);
    Pause(15);
    return true;
}

FirmwareOutcome SendFirmware(CommandExchange& exchange, const QString& path, const FirmwareProgress& progress)
{
    SerialComm& com = exchange.COM;
    FirmwareImage image;
    const QByteArray greeting = SlipFrame("PROG");
    const QString unreadable = QStringLiteral("Файл прошивки «%1» не удалось прочитать во время передачи. "
                                              "Прошивка не загружена.");

    // Each attempt starts from a freshly opened port and image: a boot loader
    // that came up late gets a clean line.
    for (int attempt = 1;; ++attempt) {
        if (com.Active())
            com.Close();
        com.SetBaudrate(BaudRate);
        try {
            com.Open();
        } catch (const PortOpenError&) {
            return outcome(FirmwarePortNotOpened, QStringLiteral("ERROR opening ") + FromAnsi(com.DeviceName()));
        }
        com.PurgeReadWrite();

        QString error;
        if (!image.open(path, &error)) {
            com.Close();
            return outcome(FirmwareImageUnreadable, error);
        }
        if (progress.setMaximum)
            progress.setMaximum(int(image.wholeBlocks()) - 1);

        if (!sendAndWait(exchange, greeting, GreetingAnswer, GreetingTimeoutMs))
            break;
        image.close();
        if (attempt == GreetingAttempts) {
            com.Close();
            return outcome(FirmwareNoGreeting,
                           QStringLiteral("Загрузчик считывателя не ответил (попыток: %1). Прошивка не загружена.")
                               .arg(GreetingAttempts));
        }
    }

    const quint64 payloadLength = image.payloadLength();
    const quint64 lastWholeBlock = image.wholeBlocks() - 1;
    bool tailNext = false;
    for (quint64 offset = 0; offset < payloadLength; offset += FirmwareImage::BlockSize) {
        const quint64 index = offset / FirmwareImage::BlockSize;
        QByteArray block;
        if (!image.readBlock(&block)) {
            image.close();
            com.Close();
            return outcome(FirmwareImageUnreadable, unreadable.arg(QDir::toNativeSeparators(path)));
        }
        const QByteArray frame = SlipFrame(block);

        if (tailNext) {
            // The tail's acknowledgement ends the wait early; its absence is
            // reported, but the payload has gone out.
            const bool confirmed = !sendAndWait(exchange, frame, BlockAcknowledgement, BlockTimeoutMs);
            image.close();
            Pause(100);
            com.Close();
            if (confirmed)
                return outcome(FirmwareSent, QStringLiteral("Прошивка загружена."));
            return outcome(FirmwareSent,
                           QStringLiteral("Прошивка передана, но загрузчик не подтвердил последний блок "
                                          "(%1 из %1). Проверьте считыватель.")
                               .arg(framesOf(image)),
                           false);
        }

        if (sendAndWait(exchange, frame, BlockAcknowledgement, BlockTimeoutMs)) {
            image.close();
            com.Close();
            return outcome(FirmwareBlockNotAcknowledged,
                           QStringLiteral("Загрузчик не подтвердил блок %1 из %2. Прошивка не загружена.")
                               .arg(index + 1)
                               .arg(framesOf(image)));
        }
        if (index == lastWholeBlock)
            tailNext = true;
        if (progress.setPosition)
            progress.setPosition(int(index));
    }

    Pause(100);
    image.close();
    com.Close();
    Pause(100);
    return outcome(FirmwareSent, QStringLiteral("Прошивка загружена."));
}
