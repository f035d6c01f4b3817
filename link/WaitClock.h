#pragma once
// The time the program's waits on the reader run on: the exchange's
// time-outs and the fixed pauses between port operations. A port's line
// runs on real time (RealTime()); a reader simulated inside the program
// runs on a clock of its own, so that tests of the commands need not wait.

#include <QObject>
#include <QtGlobal>

#include <memory>

// A single-shot timer of a clock: timeout() comes from the event loop of
// the thread that made it, never before the time asked for.
class WaitTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts again for `ms` milliseconds (a running one starts anew).
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

class WaitClock
{
public:
    virtual ~WaitClock() = default;
    // A timer on this clock, for the calling thread.
    virtual std::unique_ptr<WaitTimer> makeTimer() = 0;
    // Nanoseconds since a fixed point of this clock.
    virtual qint64 elapsedNs() const = 0;
    qint64 elapsedMs() const { return elapsedNs() / 1'000'000; }
    // Lets `ms` pass without the event loop (for a thread that has none, or
    // a program that quits): real time blocks the thread.
    virtual void sleep(int ms) = 0;
};

// The system's time, with precise timers (a coarse one may fire 5 % early).
WaitClock& RealTime();
