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
    // (returns true). timeout 0: no wait, returns false at once. The wait runs
    // a nested event loop (the window stays live; no busy loop) and never ends
    // by time-out before `timeout` ms.
    bool COMSendWait(const char* buffer, int length, const QByteArray& expected, int timeout);
    // Received-characters handler: appends to ReceivedText, ends a wait on a match.
    void COMRxChar();
    // Reply-timer handler: ends the wait by time-out.
    void COM_TimerTimer();

    SerialComm& COM;
    QTimer COM_Timer; // precise, single shot per wait

    // 2 waiting, 1 timed out, 0 expected reply seen or no wait asked for.
    int ExchangeState = 0;
    QByteArray ExpectedReply;
    QByteArray ReceivedText;

Q_SIGNALS:
    void stateChanged(); // wakes the nested wait
};
