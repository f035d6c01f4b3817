#pragma once
// The one request/reply primitive through which every conversation with the
// reader goes, and its state (`ExchangeState`, `ExpectedReply`,
// `ReceivedText`) -- one instance for the whole program.

#include <QByteArray>
#include <QObject>
#include <QTimer>

class SerialComm;

class CommandExchange : public QObject
{
    Q_OBJECT
public:
    explicit CommandExchange(SerialComm& com, QObject* parent = nullptr);

    // Sends `length` bytes of `buffer` and waits until `expected` occurs in
    // what arrived since (returns false), or `timeout` ms have passed
    // (returns true). timeout 0 (or less): no wait, the request is queued and
    // false returned at once without processing events. An empty `expected`
    // waits the whole time.
    //
    // Bytes received before the call are discarded and never match. The wait
    // runs a nested event loop (the window stays live; no busy loop) and
    // never ends by time-out before `timeout` ms. When another exchange runs
    // inside the wait (from a window event), this wait ends as soon as that
    // one returns, with its result. When the application quits during the
    // wait, the wait ends as by time-out. Neither opens, closes nor
    // reconfigures the port; on a closed port it simply times out.
    bool COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout);
    // Received-characters handler (connected to COM.RxChar): appends what the
    // port holds unread to ReceivedText, in every state, and ends a wait when
    // ExpectedReply occurs in it.
    void COMRxChar();
    // Reply-timer handler (connected to COM_Timer): ends the wait by time-out.
    void COM_TimerTimer();

    SerialComm& COM;
    QTimer COM_Timer; // precise, single shot per wait

    // 2 waiting, 1 timed out, 0 expected reply seen or no wait asked for.
    int ExchangeState = 0;
    QByteArray ExpectedReply;
    QByteArray ReceivedText;

Q_SIGNALS:
    // A wait's end has been decided (state set to 0 or 1); wakes every
    // wait in progress.
    void stateChanged();
};
