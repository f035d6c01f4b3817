#include "link/CommandExchange.h"

#include "link/SerialComm.h"

#include <QEventLoop>
#include <QPointer>

namespace {

// Exit code of a wait's event loop when the exchange state has left
// "waiting"; any other code means the application is quitting.
constexpr int StateLeftWaiting = 1;

} // namespace

CommandExchange::CommandExchange(SerialComm& com, QObject* parent) : QObject(parent), COM(com)
{
    // A coarse timer may fire up to 5 % early; a wait must never end before
    // its time-out.
    COM_Timer.setTimerType(Qt::PreciseTimer);
    COM_Timer.setSingleShot(true);
    connect(&COM_Timer, &QTimer::timeout, this, &CommandExchange::COM_TimerTimer);
    connect(&COM, &SerialComm::RxChar, this, &CommandExchange::COMRxChar);
}

bool CommandExchange::COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout)
{
    ReceivedText.clear();
    ExpectedReply = expected;
    COM.PurgeRead(); // a late answer to an earlier request must not match
    if (length > 0)
        COM.WriteBuf(buffer, length);
    // The request is only queued: its bytes leave during the wait below, so
    // this purge cannot discard a reply to it.
    COM.PurgeRead();
    ExchangeState = 2;
    if (timeout <= 0) {
        COM_Timer.stop();
        ExchangeState = 0;
        Q_EMIT stateChanged(); // a wait this exchange runs inside ends with it
        return false;
    }
    COM_Timer.start(timeout);

    // Sleeps in the event loop until a byte, the timer or a window event
    // arrives. A command started from a window event inside this wait may run
    // an exchange of its own; when it returns, this wait ends with its result.
    const QPointer<CommandExchange> alive(this);
    while (ExchangeState == 2) {
        QEventLoop loop;
        connect(this, &CommandExchange::stateChanged, &loop, [&loop] { loop.exit(StateLeftWaiting); });
        if (loop.exec() != StateLeftWaiting) {
            // The application is quitting: every event loop returns at once
            // from now on, so end the wait as if it had timed out.
            if (!alive)
                return true;
            if (ExchangeState == 2) {
                COM_Timer.stop();
                ExchangeState = 1;
            }
        }
        if (!alive)
            return true;
    }
    return ExchangeState != 0;
}

void CommandExchange::COMRxChar()
{
    const qsizetype searched = ReceivedText.size();
    ReceivedText += COM.ReadText();
    if (ExchangeState == 0 || ExpectedReply.isEmpty())
        return;
    // Only the tail can hold a first occurrence: the text before it has been
    // searched on every earlier arrival of this exchange.
    const qsizetype from = qMax<qsizetype>(0, searched - ExpectedReply.size() + 1);
    if (ReceivedText.indexOf(ExpectedReply, from) < 0)
        return;
    ExchangeState = 0;
    COM_Timer.stop();
    Q_EMIT stateChanged();
}

void CommandExchange::COM_TimerTimer()
{
    ExchangeState = 1;
    COM_Timer.stop();
    Q_EMIT stateChanged();
}
