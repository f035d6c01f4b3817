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
    const CommandResult opened = OpenPort(com, QStringLiteral("Ошибка открытия "));
    if (!opened.succeeded())
        com.Close();
    return opened;
}

CommandResult OpenPort(SerialComm& com, const QString& firstWords)
{
    const CommandResult opened = com.Open();
    if (opened.succeeded())
        return opened;
    return {opened.end, OpenFailureMessage(firstWords, com.DeviceName(), opened.message)};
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
