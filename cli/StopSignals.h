#pragma once
// SIGINT, SIGTERM and SIGHUP as a Qt signal on the thread that made the
// object, so a run of vireo-cli can stop its ports and say so instead of
// dying with them open mid-exchange. On Windows the console's events take
// their place: Ctrl+C and Ctrl+Break, and the end of the console (its
// window closed, logoff, shutdown).

#include <QObject>

class StopSignals : public QObject
{
    Q_OBJECT
public:
    // Catches the three signals until destroyed. The first one caught is
    // reported once; from then on the default disposition is back, so a
    // second signal ends the program at once (on Windows: a second Ctrl+C
    // or Ctrl+Break).
    StopSignals();
    ~StopSignals() override;

    // The first signal caught, or 0. On Windows an event counts as the
    // signal it stands for: Ctrl+C and Ctrl+Break as SIGINT (2), the
    // console window closed as SIGHUP (1), logoff and shutdown as SIGTERM
    // (15); so a stopped run ends with 128 + the number on every system.
    int received() const { return received_; }

    // Keeps the three signals away from the calling thread (worker threads
    // call this): the program's own thread handles them. Nothing to do on
    // Windows, where the system calls the handler on a thread of its own.
    static void blockOnThisThread();

    // "SIGINT", "SIGTERM" or "SIGHUP", for the log.
    static QString name(int signalNumber);

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void takeSignal();

    QObject* notifier_ = nullptr; // watches for the handler's news
    int received_ = 0;
};
