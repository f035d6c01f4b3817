#pragma once
// The one request/reply primitive through which every conversation with the
// reader goes, and its state (`ExchangeState`, `ExpectedReply`,
// `ReceivedText`) -- one instance for the whole program.

#include "link/SerialLine.h"
#include "link/WaitClock.h"

#include <QByteArray>
#include <QObject>

#include <memory>

// What ended a wait.
enum class WaitEnd {
    Answered, // the expected reply arrived, or no wait was asked for
    TimedOut, // the time-out passed first
    PortLost, // the port went away (it is closed now)
    Aborted,  // the program stopped the exchange (Abort)
};

class CommandExchange : public QObject
{
    Q_OBJECT
public:
    // The values of ExchangeState.
    enum State : int {
        Answered = 0, // expected reply seen, or no wait asked for
        TimedOut = 1,
        Waiting = 2,
        PortLost = 3,
        Aborted = 4,
    };

    // At most this much of what the reader sends is kept in ReceivedText: a
    // reader flooding the line without the expected reply cannot exhaust
    // memory. Far above any real reply (a settings dump is under 5 KiB).
    static constexpr qsizetype ReceivedTextLimit = 64 * 1024;

    explicit CommandExchange(SerialLine& com, QObject* parent = nullptr);

    // Sends `request` and waits until `expected` occurs in what arrived
    // since (Answered), `timeout` ms have passed (TimedOut), the port went
    // away (PortLost) or Abort() was called (Aborted). timeout 0 (or less):
    // no wait, the request is queued and Answered returned at once without
    // processing events. An empty `expected` waits the whole time.
    //
    // Bytes received before the call are discarded and never match. The wait
    // runs a nested event loop (the window stays live; no busy loop) and
    // never ends by time-out before `timeout` ms. When another exchange runs
    // inside the wait (from a window event), this wait ends as soon as that
    // one returns, with its result. When the application quits during the
    // wait, the wait ends as by time-out. The time is the line's (its
    // Clock()). Neither opens, closes nor reconfigures the port; on a closed
    // port it simply times out, on a port lost since it was opened it ends
    // at once with PortLost, after Abort() at once with Aborted -- in both
    // cases sending nothing.
    WaitEnd SendWait(const QByteArray& request, const QByteArray& expected, int timeout);

    // Ends the wait in progress (it returns Aborted) and every later one at
    // once, before anything is sent: the command running stops at its next
    // step. For closing the program in the middle of a command.
    void Abort();
    bool IsAborted() const { return aborted_; }

    // Received-characters handler (connected to COM.RxChar): appends what the
    // port holds unread to ReceivedText, in every state, and ends a wait when
    // ExpectedReply occurs in it. ReceivedText keeps at most
    // ReceivedTextLimit bytes: while the expected reply is awaited, the
    // newest (so a reply is still found across the cut); once it has been
    // seen, the text up to it and what follows as far as the limit allows.
    void COMRxChar();
    // Reply-timer handler (connected to COM_Timer): ends the wait by time-out.
    void COM_TimerTimer();

    // The serial component the exchange talks through; the commands open
    // and close it.
    SerialLine& COM;

private:
    std::unique_ptr<WaitTimer> timer_; // made before COM_Timer refers to it

public:
    WaitTimer& COM_Timer{*timer_}; // single shot per wait, on the line's clock

    // The exchange's state, for reading; only the exchange changes it.
    // A State: 2 waiting, 1 timed out, 0 expected reply seen or no wait
    // asked for, 3 port lost, 4 aborted.
    const int& ExchangeState{exchangeState_};
    const QByteArray& ExpectedReply{expectedReply_};
    // What arrived since the request of the last exchange was written (see
    // COMRxChar); a dump is read from here.
    const QByteArray& ReceivedText{receivedText_};

Q_SIGNALS:
    // A wait's end has been decided (the state left "waiting"); wakes every
    // wait in progress.
    void stateChanged();

private:
    void endWait(State state);
    void appendKeepingStart(const QByteArray& bytes);

    int exchangeState_ = Answered;
    QByteArray expectedReply_;
    QByteArray receivedText_;
    bool aborted_ = false;
};
