#include "link/WaitClock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

class RealTimer : public WaitTimer
{
public:
    RealTimer()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &WaitTimer::timeout);
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class RealTimeClock : public WaitClock
{
public:
    RealTimeClock() { since_.start(); }
    std::unique_ptr<WaitTimer> makeTimer() override { return std::make_unique<RealTimer>(); }
    qint64 elapsedNs() const override { return since_.nsecsElapsed(); }
    void sleep(int ms) override
    {
        if (ms > 0)
            QThread::msleep(ulong(ms));
    }

private:
    QElapsedTimer since_;
};

} // namespace

WaitClock& RealTime()
{
    static RealTimeClock clock;
    return clock;
}
