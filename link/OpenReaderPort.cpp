#include "link/OpenReaderPort.h"

#include "link/LinkMessages.h"
#include "link/Log.h"
#include "link/SerialComm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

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
    //: The device's name follows: "Ошибка открытия COM7".
    const CommandResult opened = OpenPort(com, QCoreApplication::translate("OpenReaderPort", "Ошибка открытия "));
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
    if (ms <= 0)
        return;
    const QDeadlineTimer end(ms, Qt::PreciseTimer);
    if (QCoreApplication::instance() && QThread::currentThread()->eventDispatcher()) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A quitting program's event loops return at once, and a thread may have
    // none: the pause is kept all the same.
    const qint64 left = end.remainingTime();
    if (left > 0)
        QThread::msleep(ulong(left));
}
