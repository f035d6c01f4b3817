#include "link/OpenReaderPort.h"

#include "link/LinkMessages.h"
#include "link/Log.h"
#include "link/SerialComm.h"

#include <QThread>

bool OpenReaderPort(SerialComm& com, const QByteArray& portName,
                    const std::function<void(const QString&)>& showMessage,
                    const OpenPortOptions& options)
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
    try {
        com.Open();
    } catch (const PortOpenError& error) {
        com.Close();
        if (showMessage)
            showMessage(OpenFailureMessage(QStringLiteral("Ошибка открытия "), com.DeviceName(), error));
        return false;
    }
    return true;
}

void Pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}
