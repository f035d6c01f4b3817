#include "link/OpenReaderPort.h"

#include "link/LinkMessages.h"
#include "link/Log.h"
#include "link/SerialComm.h"

#include <QThread>

CommandResult OpenReaderPort(SerialComm& com, const QByteArray& portName, const OpenPortOptions& options)
{
    qCDebug(lcLink).noquote() << PortLogName(portName) << "opening for a reader command (9600 baud)";
    com.Close();
    Pause(100);
    com.SetBaudrate(9600);
    if (options.afterBaudrate)
        options.afterBaudrate();
    Pause(100);
    com.SetDeviceName(portName);
    if (options.pauseBeforeOpenMs > 0)
        Pause(options.pauseBeforeOpenMs);
    const CommandResult opened = OpenPort(com, QStringLiteral("Ошибка открытия "));
    if (!opened.succeeded())
        com.Close();
    return opened;
}

CommandResult OpenPort(SerialComm& com, const QString& firstWords)
{
    try {
        com.Open();
    } catch (const PortOpenError& error) {
        return {CommandResult::NotOpened, OpenFailureMessage(firstWords, com.DeviceName(), error)};
    }
    return {};
}

void Pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}
