#include "cli/PortRunner.h"

#include "cli/FileDescriptors.h"
#include "cli/PortLine.h"
#include "cli/StopSignals.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {

PortResult interruptedEarly()
{
    return EndedWith({CommandResult::Aborted, QString::fromUtf8(InterruptedEarlyMessage)});
}

} // namespace

// One port's thread and, while it runs, its line (for stop()).
struct PortRunner::Worker
{
    std::unique_ptr<QThread> thread;
    QMutex mutex;
    PortLine* line = nullptr; // guarded by mutex
};

PortRunner::PortRunner(const ReaderCommandLine& line)
    : line_(line), jobs_(PortsAtOnce(std::min<qsizetype>(line.jobs, line.ports.size()))),
      states_(size_t(line.ports.size()))
{
    for (qsizetype i = 0; i < line.ports.size(); ++i)
        workers_.push_back(std::make_unique<Worker>());
}

PortRunner::~PortRunner()
{
    stop();
    for (const auto& worker : workers_) {
        if (worker->thread)
            worker->thread->wait();
    }
}

void PortRunner::run(std::function<void(size_t)> changed)
{
    changed_ = std::move(changed);
    startMore();
    if (running_ > 0)
        loop_.exec();
}

void PortRunner::stop()
{
    stopping_ = true;
    for (const auto& worker : workers_) {
        const QMutexLocker lock(&worker->mutex);
        if (worker->line)
            worker->line->interrupt();
    }
}

void PortRunner::startMore()
{
    while (running_ < jobs_ && next_ < states_.size() && !stopping_) {
        if (!start(next_))
            break;
        ++next_;
        ++running_;
    }
    if (stopping_) {
        // The ports still waiting are never touched.
        for (; next_ < states_.size(); ++next_) {
            PortState& state = states_[next_];
            state.finished = true;
            state.result = interruptedEarly();
            if (changed_)
                changed_(next_);
        }
    }
    if (running_ == 0) {
        if (next_ < states_.size()) {
            // Not even one thread could be made.
            for (; next_ < states_.size(); ++next_) {
                states_[next_].finished = true;
                states_[next_].result =
                    EndedWith({CommandResult::Failed,
                               QCoreApplication::translate("PortRunner", "no thread could be started for the port")});
            }
        }
        loop_.quit();
    }
}

bool PortRunner::start(size_t index)
{
    Worker& worker = *workers_.at(index);
    worker.thread.reset(QThread::create([this, index, &worker] {
        StopSignals::blockOnThisThread();
        PortLine line;
        {
            const QMutexLocker lock(&worker.mutex);
            worker.line = &line;
            if (stopping_)
                line.interrupt();
        }
        const auto progress = [this, index](int done, int total) {
            QMetaObject::invokeMethod(
                this,
                [this, index, done, total] {
                    states_[index].blocksDone = done;
                    states_[index].blocksTotal = total;
                    if (changed_)
                        changed_(index);
                },
                Qt::QueuedConnection);
        };
        PortResult result = line.interrupted() ? interruptedEarly() : RunPortTask(line_, int(index), line, progress);
        {
            const QMutexLocker lock(&worker.mutex);
            worker.line = nullptr;
        }
        // Handed over when the thread has ended (ended() runs after it).
        states_[index].result = std::move(result);
    }));
    connect(
        worker.thread.get(), &QThread::finished, this, [this, index] { ended(index); }, Qt::QueuedConnection);
    worker.thread->start();
    if (worker.thread->isRunning() || worker.thread->isFinished())
        return true;
    // The system has no thread to give: run fewer at once from now on.
    worker.thread.reset();
    jobs_ = std::max(running_, 1);
    return false;
}

void PortRunner::ended(size_t index)
{
    workers_.at(index)->thread->wait();
    states_[index].finished = true;
    --running_;
    if (changed_)
        changed_(index);
    startMore();
}
