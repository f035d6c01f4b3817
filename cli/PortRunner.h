#pragma once
// Runs the ports of a reader command, each on a thread of its own with its
// own serial component and exchange, at most `jobs` at once; the others
// wait their turn. A slow, silent or failing reader holds up no other.

#include "cli/PortTask.h"
#include "cli/ReaderCommandLine.h"

#include <QEventLoop>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

struct PortState
{
    bool finished = false;
    PortResult result;  // once finished
    int blocksDone = 0; // flash progress
    int blocksTotal = 0;
};

class PortRunner : public QObject
{
public:
    explicit PortRunner(const ReaderCommandLine& line);
    ~PortRunner() override; // waits for every thread

    // Runs every port and returns when all have ended. `changed` runs on this
    // thread whenever a port's progress moved or a port ended.
    void run(std::function<void(size_t index)> changed);

    // Stops every port: running ones are interrupted (their exchange ends,
    // their port is closed), waiting ones end without touching their port.
    // run() still returns only when every thread has ended.
    void stop();

    // Ports run at once, after the file-descriptor limit had its say.
    int jobs() const { return jobs_; }
    const PortState& state(size_t index) const { return states_.at(index); }
    size_t size() const { return states_.size(); }

private:
    struct Worker;

    void startMore();
    bool start(size_t index);
    void ended(size_t index);

    const ReaderCommandLine& line_;
    int jobs_;
    std::vector<PortState> states_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::function<void(size_t)> changed_;
    size_t next_ = 0;
    int running_ = 0;
    std::atomic<bool> stopping_{false};
    QEventLoop loop_;
};
