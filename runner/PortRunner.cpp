#include "runner/PortRunner.h"

#include "runner/PortLine.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

namespace {

CommandResult interruptedEarly()
{
    return {CommandResult::Aborted, QString::fromUtf8(InterruptedEarlyMessage)};
}

} // namespace

// One port: its job, its thread and, while it runs, its line (for stop()).
struct PortRunner::Port
{
    Job job;
    PortState state;
    std::unique_ptr<QThread> thread;
    QMutex mutex;
    PortLine* line = nullptr;   // guarded by mutex
    bool stopRequested = false; // guarded by mutex
};

PortRunner::PortRunner(int jobs, std::function<void()> threadStarted)
    : jobs_(std::max(jobs, 1)), threadStarted_(std::move(threadStarted))
{
}

PortRunner::~PortRunner()
{
    stop();
    for (const auto& port : ports_) {
        if (port->thread)
            port->thread->wait();
    }
}

size_t PortRunner::add(Job job)
{
    const size_t index = ports_.size();
    ports_.push_back(std::make_unique<Port>());
    ports_.back()->job = std::move(job);
    if (stopping_)
        endEarly(index, interruptedEarly());
    else
        startMore();
    return index;
}

void PortRunner::waitForAll()
{
    if (!busy())
        return;
    QEventLoop loop;
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
}

void PortRunner::stop()
{
    stopping_ = true;
    for (size_t index = 0; index < ports_.size(); ++index)
        stop(index);
}

void PortRunner::stop(size_t index)
{
    Port& port = *ports_.at(index);
    if (port.state.finished)
        return;
    if (!port.thread) {
        endEarly(index, interruptedEarly()); // its port is never touched
        return;
    }
    const QMutexLocker lock(&port.mutex);
    port.stopRequested = true;
    if (port.line)
        port.line->interrupt();
}

const PortState& PortRunner::state(size_t index) const
{
    return ports_.at(index)->state;
}

void PortRunner::startMore()
{
    while (running_ < jobs_ && next_ < ports_.size()) {
        if (ports_[next_]->state.finished) { // stopped before its turn
            ++next_;
            continue;
        }
        if (!start(next_))
            break;
        ++next_;
        ++running_;
    }
    if (running_ == 0) {
        // Not even one thread could be made.
        for (; next_ < ports_.size(); ++next_) {
            if (!ports_[next_]->state.finished)
                endEarly(next_, {CommandResult::Failed,
                                 QCoreApplication::translate("PortRunner", "no thread could be started for the port")});
        }
    }
}

bool PortRunner::start(size_t index)
{
    Port& port = *ports_.at(index);
    port.thread.reset(QThread::create([this, index, &port] {
        if (threadStarted_)
            threadStarted_();
        PortLine line;
        {
            const QMutexLocker lock(&port.mutex);
            port.line = &line;
            if (port.stopRequested)
                line.interrupt();
        }
        // Told on the runner's thread, in the order they happened.
        const auto tell = [this, index](std::function<void(PortState&)> change) {
            QMetaObject::invokeMethod(
                this,
                [this, index, change = std::move(change)] {
                    change(ports_.at(index)->state);
                    Q_EMIT changed(index);
                },
                Qt::QueuedConnection);
        };
        PortProgress progress;
        progress.stepStarted = [tell](PortStep step) { tell([step](PortState& state) { state.step = step; }); };
        progress.blockSent = [tell](int done, int total) {
            tell([done, total](PortState& state) {
                state.blocksDone = done;
                state.blocksTotal = total;
            });
        };
        PortResult result = line.interrupted() ? EndedWith(interruptedEarly()) : port.job(line, progress);
        {
            const QMutexLocker lock(&port.mutex);
            port.line = nullptr;
        }
        // Handed over when the thread has ended (ended() runs after it).
        port.state.result = std::move(result);
    }));
    connect(
        port.thread.get(), &QThread::finished, this, [this, index] { ended(index); }, Qt::QueuedConnection);
    port.thread->start();
    if (port.thread->isRunning() || port.thread->isFinished()) {
        port.state.started = true;
        return true;
    }
    // The system has no thread to give: run fewer at once from now on.
    port.thread.reset();
    jobs_ = std::max(running_, 1);
    return false;
}

void PortRunner::ended(size_t index)
{
    Port& port = *ports_.at(index);
    port.thread->wait();
    port.state.finished = true;
    ++finished_;
    --running_;
    Q_EMIT changed(index);
    startMore();
    if (waiting_ && !busy())
        waiting_->quit();
}

void PortRunner::endEarly(size_t index, const CommandResult& result)
{
    PortState& state = ports_.at(index)->state;
    state.finished = true;
    state.result = EndedWith(result);
    ++finished_;
    Q_EMIT changed(index);
    if (waiting_ && !busy())
        waiting_->quit();
}
