#pragma once
// SIGINT, SIGTERM and SIGHUP as a Qt signal on the thread that made the
// object, so a run of vireo-cli can stop its ports and say so instead of
// dying with them open mid-exchange.

#include <QObject>

class QSocketNotifier;

class StopSignals : public QObject
{
    Q_OBJECT
public:
    // Catches the three signals until destroyed. The first one caught is
    // reported once; from then on the default disposition is back, so a
    // second signal ends the program at once.
    StopSignals();
    ~StopSignals() override;

    // The first signal caught, or 0.
    int received() const { return received_; }

    // Keeps the three signals away from the calling thread (worker threads
    // call this): the program's own thread handles them.
    static void blockOnThisThread();

    // "SIGINT", "SIGTERM" or "SIGHUP".
    static QString name(int signalNumber);

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void takeSignal();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};
