#pragma once
// Runs reader ports, each on a thread of its own with its own serial
// component and exchange (PortLine), at most `jobs` at once; the others
// wait their turn. A slow, silent or failing reader holds up no other, and
// the thread that owns the runner never waits for a reader: it hears of
// each port's progress and end through changed().
//
// vireo-cli adds every port of its command line and waits for them all;
// the provisioning station adds a port whenever a reader is plugged in.

#include "runner/PortTask.h"

#include <QEventLoop>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class PortLine;
class QThread;

struct PortState
{
    bool started = false;  // its thread runs, or has run
    bool finished = false; // result holds how it ended
    PortResult result;
    PortStep step = PortStep::Reading; // the step it is in, once started
    int blocksDone = 0;                // upload progress
    int blocksTotal = 0;
};

class PortRunner : public QObject
{
    Q_OBJECT
public:
    // What one port does, on its own thread, through its own line.
    using Job = std::function<PortResult(PortLine& line, const PortProgress& progress)>;

    // At most `jobs` (at least 1) ports at once. `threadStarted`, when
    // given, runs first on every port's thread.
    explicit PortRunner(int jobs, std::function<void()> threadStarted = {});
    ~PortRunner() override; // stops every port and waits for its thread

    // Adds a port; it starts at once when fewer than jobs() run, else when
    // its turn comes. Returns its index.
    size_t add(Job job);

    // Returns when every port added has ended (vireo-cli).
    void waitForAll();

    // Stops every port: running ones are interrupted (their exchange ends,
    // their port is closed), waiting ones end without touching their port,
    // and ports added later end so too.
    void stop();
    // Stops port `index` alone, in the same way.
    void stop(size_t index);

    // Ports run at once; fewer than asked when the system had no more
    // threads to give.
    int jobs() const { return jobs_; }
    const PortState& state(size_t index) const;
    size_t size() const { return ports_.size(); }
    // Some port added has not ended.
    bool busy() const { return finished_ < ports_.size(); }

Q_SIGNALS:
    // Port `index` started, moved on, or ended.
    void changed(size_t index);

private:
    struct Port;

    void startMore();
    bool start(size_t index);
    void ended(size_t index);
    void endEarly(size_t index, const CommandResult& result);

    int jobs_;
    std::function<void()> threadStarted_;
    std::vector<std::unique_ptr<Port>> ports_;
    size_t next_ = 0; // the first port not started
    size_t finished_ = 0;
    int running_ = 0;
    bool stopping_ = false;
    QEventLoop* waiting_ = nullptr; // waitForAll()'s loop
};
