#pragma once
// The simulated reader on a pseudo-terminal, served by a thread of its own
// so that a test's GUI thread can block (the program's pauses) without
// stalling the reader. It looks whether a port is open on the line (the
// master reports a hang-up while none is), writes the reader's output when
// it is due, and hands it what the port sends. Pulled, it closes the master:
// a port open on the slave sees the line go away, as when a USB adapter is
// pulled.

#include "sim/SimulatorLine.h"

#include <atomic>
#include <mutex>
#include <thread>

class SimulatorCore;

class PtyLine : public SimulatorLine
{
public:
    // `core` is guarded by `mutex`.
    PtyLine(std::mutex& mutex, SimulatorCore& core) : mutex_(mutex), core_(core) {}
    ~PtyLine() override { stop(); }

    CommandResult start(const QString& linkPath) override;
    void stop() override;
    bool started() const override { return thread_.joinable(); }
    QString portPath() const override;
    SimTime now() const override { return std::chrono::steady_clock::now(); }
    void wake() override;

private:
    void run();
    bool portOpenOnLine() const;
    void dropUndelivered();
    void pullLine();

    std::mutex& mutex_;
    SimulatorCore& core_;
    // The descriptors and the thread change only in start() and stop(),
    // while the thread is not running; the paths under mutex_.
    int master_ = -1;
    int wake_ = -1;
    QString slavePath_;
    QString linkPath_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
