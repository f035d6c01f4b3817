#include "link/CommandExchange.h"

#include "format/PrintableText.h"
#include "link/Log.h"
#include "link/SerialComm.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>

namespace {

// Exit code of a wait's event loop when the exchange state has left
// "waiting"; any other code means the application is quitting.
constexpr int StateLeftWaiting = 1;

WaitEnd waitEndOf(int state)
{
    switch (state) {
    case CommandExchange::Answered:
        return WaitEnd::Answered;
    case CommandExchange::PortLost:
        return WaitEnd::PortLost;
    case CommandExchange::Aborted:
        return WaitEnd::Aborted;
    default:
        return WaitEnd::TimedOut;
    }
}

const char* waitEndName(WaitEnd end)
{
    switch (end) {
    case WaitEnd::Answered:
        return "answered";
    case WaitEnd::TimedOut:
        return "timed out";
    case WaitEnd::PortLost:
        return "port lost";
    case WaitEnd::Aborted:
        return "aborted";
    }
    return "?";
}

} // namespace

CommandExchange::CommandExchange(SerialComm& com, QObject* parent) : QObject(parent), COM(com)
{
    // A coarse timer may fire up to 5 % early; a wait must never end before
    // its time-out.
    COM_Timer.setTimerType(Qt::PreciseTimer);
    COM_Timer.setSingleShot(true);
    connect(&COM_Timer, &QTimer::timeout, this, &CommandExchange::COM_TimerTimer);
    connect(&COM, &SerialComm::RxChar, this, &CommandExchange::COMRxChar);
    connect(&COM, &SerialComm::Lost, this, [this] {
        if (ExchangeState == Waiting)
            endWait(PortLost);
    });
}

bool CommandExchange::COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout)
{
    return SendWait(QByteArray(buffer, qMax(length, 0)), expected, timeout) != WaitEnd::Answered;
}

WaitEnd CommandExchange::SendWait(const QByteArray& request, const QByteArray& expected, int timeout)
{
    ReceivedText.clear();
    ExpectedReply = expected;
    if (aborted_ || COM.WasLost()) {
        endWait(aborted_ ? Aborted : PortLost);
        qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName()) << "request not sent:"
                                  << waitEndName(waitEndOf(ExchangeState));
        return waitEndOf(ExchangeState);
    }
    COM.PurgeRead(); // a late answer to an earlier request must not match
    if (!request.isEmpty())
        COM.WriteBuf(request.constData(), int(request.size()));
    // The request is only queued: its bytes leave during the wait below, so
    // this purge cannot discard a reply to it.
    COM.PurgeRead();
    ExchangeState = Waiting;
    if (timeout <= 0) {
        endWait(Answered); // a wait this exchange runs inside ends with it
        return WaitEnd::Answered;
    }
    COM_Timer.start(timeout);
    qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName()) << "waiting up to" << timeout << "ms"
                              << (expected.isEmpty() ? QStringLiteral("(the whole time)")
                                                     : QStringLiteral("for ") + QuotedBytes(expected));
    QElapsedTimer waited;
    waited.start();

    // Sleeps in the event loop until a byte, the timer or a window event
    // arrives. A command started from a window event inside this wait may run
    // an exchange of its own; when it returns, this wait ends with its result.
    const QPointer<CommandExchange> alive(this);
    while (ExchangeState == Waiting) {
        QEventLoop loop;
        connect(this, &CommandExchange::stateChanged, &loop, [&loop] { loop.exit(StateLeftWaiting); });
        if (loop.exec() != StateLeftWaiting) {
            // The application is quitting: every event loop returns at once
            // from now on, so end the wait as if it had timed out.
            if (!alive)
                return WaitEnd::TimedOut;
            if (ExchangeState == Waiting) {
                qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName())
                                          << "the program is quitting: the wait ends as by time-out";
                COM_Timer.stop();
                ExchangeState = TimedOut;
            }
        }
        if (!alive)
            return WaitEnd::TimedOut;
    }
    const WaitEnd end = waitEndOf(ExchangeState);
    qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName()) << "wait ended after" << waited.elapsed() << "ms:"
                              << waitEndName(end) << "with" << ReceivedText.size() << "bytes received";
    return end;
}

void CommandExchange::Abort()
{
    aborted_ = true;
    if (ExchangeState == Waiting)
        endWait(Aborted);
}

void CommandExchange::endWait(State state)
{
    ExchangeState = state;
    COM_Timer.stop();
    Q_EMIT stateChanged();
}

void CommandExchange::COMRxChar()
{
    const QByteArray bytes = COM.ReadText();
    // A reply is looked for while it is awaited, and after a time-out too
    // (the state then records that it came late).
    const bool searching = (ExchangeState == Waiting || ExchangeState == TimedOut) && !ExpectedReply.isEmpty();
    if (!searching) {
        appendKeepingStart(bytes);
        return;
    }
    const qsizetype searched = ReceivedText.size();
    ReceivedText += bytes;
    // Only the tail can hold a first occurrence: the text before it has been
    // searched on every earlier arrival of this exchange.
    const qsizetype from = qMax<qsizetype>(0, searched - ExpectedReply.size() + 1);
    const qsizetype at = ReceivedText.indexOf(ExpectedReply, from);
    if (at < 0) {
        if (ReceivedText.size() > ReceivedTextLimit)
            ReceivedText.remove(0, ReceivedText.size() - ReceivedTextLimit);
        return;
    }
    // What callers read ends at the reply (a dump is the text up to its CR):
    // keep it, and the text before it as far as the limit allows.
    const qsizetype end = at + ExpectedReply.size();
    if (end > ReceivedTextLimit)
        ReceivedText.remove(0, end - ReceivedTextLimit);
    ReceivedText.truncate(ReceivedTextLimit);
    endWait(Answered);
}

void CommandExchange::appendKeepingStart(const QByteArray& bytes)
{
    ReceivedText += bytes.left(qMax<qsizetype>(0, ReceivedTextLimit - ReceivedText.size()));
}

void CommandExchange::COM_TimerTimer()
{
    endWait(TimedOut);
}
