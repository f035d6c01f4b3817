#include "sim/SimulatedClock.h"

#include <algorithm>

namespace {

// Simulated time starts at a fixed point, so that every run sees the same
// times.
constexpr std::chrono::hours Start{1};

class SimulatedTimer : public WaitTimer
{
public:
    explicit SimulatedTimer(std::shared_ptr<SimulatedClock> clock) : clock_(std::move(clock)) {}
    ~SimulatedTimer() override { stop(); }

    void start(int ms) override
    {
        stop();
        id_ = clock_->at(
            clock_->now() + std::chrono::milliseconds(std::max(ms, 0)),
            [this] {
                id_ = 0;
                Q_EMIT timeout();
            },
            true);
    }
    void stop() override
    {
        if (id_ != 0)
            clock_->cancel(id_);
        id_ = 0;
    }
    bool isActive() const override { return id_ != 0; }

private:
    std::shared_ptr<SimulatedClock> clock_;
    SimulatedClock::Id id_ = 0;
};

} // namespace

SimulatedClock::SimulatedClock() : now_(Start)
{
    driver_.setInterval(0);
    connect(&driver_, &QTimer::timeout, this, &SimulatedClock::step);
}

qint64 SimulatedClock::elapsedNs() const
{
    return SimTimeNs(now_);
}

void SimulatedClock::sleep(int ms)
{
    now_ += std::chrono::milliseconds(std::max(ms, 0));
    if (!queue_.empty())
        driver_.start();
}

std::unique_ptr<WaitTimer> SimulatedClock::makeTimer()
{
    return std::make_unique<SimulatedTimer>(shared_from_this());
}

SimulatedClock::Id SimulatedClock::at(SimTime when, std::function<void()> due, bool waiting)
{
    const Id id = next_++;
    queue_.emplace(std::pair{when, id}, Entry{std::move(due), waiting});
    driver_.start();
    return id;
}

void SimulatedClock::cancel(Id id)
{
    const auto found =
        std::find_if(queue_.begin(), queue_.end(), [id](const auto& entry) { return entry.first.second == id; });
    if (found != queue_.end())
        queue_.erase(found);
}

void SimulatedClock::step()
{
    if (queue_.empty()) {
        driver_.stop();
        return;
    }
    const auto first = queue_.begin();
    if (first->first.first > now_) {
        const bool waited =
            std::any_of(queue_.begin(), queue_.end(), [](const auto& entry) { return entry.second.waiting; });
        if (!waited) {
            driver_.stop(); // nobody waits: time stands still
            return;
        }
        now_ = first->first.first;
    }
    const std::function<void()> due = std::move(first->second.due);
    queue_.erase(first);
    due();
}
