#include "link/OpenReaderPort.h"

#include "link/LinkMessages.h"
#include "link/Log.h"
#include "link/SerialLine.h"
#include "link/WaitClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

CommandResult OpenReaderPort(SerialLine& com, const QByteArray& portName, const OpenPortOptions& options)
{
    qCDebug(lcLink).noquote() << PortLogName(portName) << "opening for a reader command (9600 baud)";
    com.Close();
    Pause(com.Clock(), 100);
    com.SetBaudrate(9600);
    if (options.afterBaudrate)
        options.afterBaudrate();
    Pause(com.Clock(), 100);
    com.SetDeviceName(portName);
    if (options.pauseBeforeOpenMs > 0)
        Pause(com.Clock(), options.pauseBeforeOpenMs);
    //: The device's name follows: "Ошибка открытия COM7".
    const CommandResult opened = OpenPort(com, QCoreApplication::translate("OpenReaderPort", "Ошибка открытия "));
    if (!opened.succeeded())
        com.Close();
    return opened;
}

CommandResult OpenPort(SerialLine& com, const QString& firstWords)
{
    const CommandResult opened = com.Open();
    if (opened.succeeded())
        return opened;
    return {opened.end, OpenFailureMessage(firstWords, com.DeviceName(), opened.message)};
}

void Pause(WaitClock& clock, int ms)
{
    if (ms <= 0)
        return;
    const qint64 end = clock.elapsedNs() + ms * 1'000'000LL;
    if (QCoreApplication::instance() && QThread::currentThread()->eventDispatcher()) {
        QEventLoop loop;
        const std::unique_ptr<WaitTimer> timer = clock.makeTimer();
        QObject::connect(timer.get(), &WaitTimer::timeout, &loop, &QEventLoop::quit);
        timer->start(ms);
        loop.exec();
    }
    // A quitting program's event loops return at once, and a thread may have
    // none: the pause is kept all the same.
    const qint64 leftNs = end - clock.elapsedNs();
    if (leftNs > 0)
        clock.sleep(int((leftNs + 999'999) / 1'000'000));
}
