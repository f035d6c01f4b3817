#pragma once
// Simulated time for a reader simulated inside the program under test. It
// stands still, except while the program waits on it (an exchange's wait,
// a pause: a timer of this clock running): then it leaps to the next thing
// due -- the reader's reply, the next chunk of its output, the end of the
// wait -- as soon as the event loop has nothing else to do. So a wait of
// five seconds for a silent reader takes no time, and what happens on the
// line happens in the order and at the times it would on a real one.
// Whatever is due at the present moment runs from the event loop at once.
// One thread: the one that made the clock.

#include "link/WaitClock.h"
#include "sim/SimTime.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class SimulatedClock : public QObject, public WaitClock, public std::enable_shared_from_this<SimulatedClock>
{
public:
    SimulatedClock();

    SimTime now() const { return now_; }
    qint64 elapsedNs() const override;
    // Time moves on by `ms` at once; what falls due meanwhile runs next.
    void sleep(int ms) override;
    std::unique_ptr<WaitTimer> makeTimer() override;

    using Id = quint64;
    // Calls `due` from the event loop at `when` (or at once, when that has
    // passed). A waiting call is one the program waits for: while one is
    // queued, time may leap. The id cancels it.
    Id at(SimTime when, std::function<void()> due, bool waiting = false);
    void cancel(Id id);

private:
    struct Entry
    {
        std::function<void()> due;
        bool waiting = false;
    };
    void step();

    SimTime now_;
    Id next_ = 1;
    std::map<std::pair<SimTime, Id>, Entry> queue_; // by time, then in the order queued
    QTimer driver_;                                 // 0 ms: runs when the event loop is idle
};
