#include "link/CommandExchange.h"

#include "format/PrintableText.h"
#include "link/Log.h"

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

CommandExchange::CommandExchange(SerialLine& com, QObject* parent)
    : QObject(parent), COM(com), timer_(com.Clock().makeTimer())
{
    connect(&COM_Timer, &WaitTimer::timeout, this, &CommandExchange::COM_TimerTimer);
    connect(&COM, &SerialLine::RxChar, this, &CommandExchange::COMRxChar);
    connect(&COM, &SerialLine::Lost, this, [this] {
        if (exchangeState_ == Waiting)
            endWait(PortLost);
    });
}

WaitEnd CommandExchange::SendWait(const QByteArray& request, const QByteArray& expected, int timeout)
{
    receivedText_.clear();
    expectedReply_ = expected;
    if (aborted_ || COM.WasLost()) {
        endWait(aborted_ ? Aborted : PortLost);
        qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName())
                                  << "request not sent:" << waitEndName(waitEndOf(exchangeState_));
        return waitEndOf(exchangeState_);
    }
    COM.PurgeRead(); // a late answer to an earlier request must not match
    if (!request.isEmpty())
        COM.WriteBuf(request.constData(), int(request.size()));
    // The request is only queued: its bytes leave during the wait below, so
    // this purge cannot discard a reply to it.
    COM.PurgeRead();
    exchangeState_ = Waiting;
    if (timeout <= 0) {
        endWait(Answered); // a wait this exchange runs inside ends with it
        return WaitEnd::Answered;
    }
    COM_Timer.start(timeout);
    qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName()) << "waiting up to" << timeout << "ms"
                              << (expected.isEmpty() ? QStringLiteral("(the whole time)")
                                                     : QStringLiteral("for ") + QuotedBytes(expected));
    const qint64 waitStart = COM.Clock().elapsedMs();

    // Sleeps in the event loop until a byte, the timer or a window event
    // arrives. A command started from a window event inside this wait may run
    // an exchange of its own; when it returns, this wait ends with its result.
    const QPointer<CommandExchange> alive(this);
    while (exchangeState_ == Waiting) {
        QEventLoop loop;
        connect(this, &CommandExchange::stateChanged, &loop, [&loop] { loop.exit(StateLeftWaiting); });
        if (loop.exec() != StateLeftWaiting) {
            // The application is quitting: every event loop returns at once
            // from now on, so end the wait as if it had timed out.
            if (!alive)
                return WaitEnd::TimedOut;
            if (exchangeState_ == Waiting) {
                qCDebug(lcLink).noquote()
                    << PortLogName(COM.DeviceName()) << "the program is quitting: the wait ends as by time-out";
                COM_Timer.stop();
                exchangeState_ = TimedOut;
            }
        }
        if (!alive)
            return WaitEnd::TimedOut;
    }
    const WaitEnd end = waitEndOf(exchangeState_);
    qCDebug(lcLink).noquote() << PortLogName(COM.DeviceName()) << "wait ended after"
                              << COM.Clock().elapsedMs() - waitStart << "ms:" << waitEndName(end) << "with"
                              << receivedText_.size() << "bytes received";
    return end;
}

void CommandExchange::Abort()
{
    aborted_ = true;
    if (exchangeState_ == Waiting)
        endWait(Aborted);
}

void CommandExchange::endWait(State state)
{
    exchangeState_ = state;
    COM_Timer.stop();
    Q_EMIT stateChanged();
}

void CommandExchange::COMRxChar()
{
    const QByteArray bytes = COM.ReadText();
    // A reply is looked for while it is awaited, and after a time-out too
    // (the state then records that it came late).
    const bool searching = (exchangeState_ == Waiting || exchangeState_ == TimedOut) && !expectedReply_.isEmpty();
    if (!searching) {
        appendKeepingStart(bytes);
        return;
    }
    const qsizetype searched = receivedText_.size();
    receivedText_ += bytes;
    // Only the tail can hold a first occurrence: the text before it has been
    // searched on every earlier arrival of this exchange.
    const qsizetype from = qMax<qsizetype>(0, searched - expectedReply_.size() + 1);
    const qsizetype at = receivedText_.indexOf(expectedReply_, from);
    if (at < 0) {
        if (receivedText_.size() > ReceivedTextLimit)
            receivedText_.remove(0, receivedText_.size() - ReceivedTextLimit);
        return;
    }
    // What callers read ends at the reply (a dump is the text up to its CR):
    // keep it, and the text before it as far as the limit allows.
    const qsizetype end = at + expectedReply_.size();
    if (end > ReceivedTextLimit)
        receivedText_.remove(0, end - ReceivedTextLimit);
    receivedText_.truncate(ReceivedTextLimit);
    endWait(Answered);
}

void CommandExchange::appendKeepingStart(const QByteArray& bytes)
{
    receivedText_ += bytes.left(qMax<qsizetype>(0, ReceivedTextLimit - receivedText_.size()));
}

void CommandExchange::COM_TimerTimer()
{
    endWait(TimedOut);
}
