#include "sim/InProcessLine.h"

#include "link/OpenFailureReason.h"
#include "sim/SimulatedPort.h"
#include "sim/SimulatorCore.h"

namespace {

// The port a test opens when it gives no path of its own.
const QString DefaultPath = QStringLiteral("simulated-reader");
// What the line takes in one turn: a flooding reader writes until it is
// full, as a pseudo-terminal's buffer is; the rest follows a moment later.
constexpr qsizetype TurnCapacity = 4096;
constexpr std::chrono::milliseconds FullLineRetry{1};

} // namespace

InProcessLine::InProcessLine(std::mutex& mutex, SimulatorCore& core)
    : mutex_(mutex), core_(core), clock_(std::make_shared<SimulatedClock>()), path_(DefaultPath)
{
}

InProcessLine::~InProcessLine()
{
    clock_->cancel(serveId_);
    for (SimulatedPort* port : ports_)
        port->lineGone();
}

CommandResult InProcessLine::start(const QString& linkPath)
{
    path_ = linkPath.isEmpty() ? DefaultPath : linkPath;
    {
        std::lock_guard lock(mutex_);
        core_.plugIn(now());
    }
    started_ = plugged_ = true;
    serveAt(now());
    return {};
}

void InProcessLine::stop()
{
    started_ = false;
    if (plugged_)
        pull();
}

void InProcessLine::pull()
{
    plugged_ = false;
    {
        std::lock_guard lock(mutex_);
        core_.pull();
    }
    if (SimulatedPort* port = std::exchange(open_, nullptr))
        port->pulled();
}

void InProcessLine::wake()
{
    serveAt(now());
}

void InProcessLine::attach(SimulatedPort& port)
{
    ports_.append(&port);
}

void InProcessLine::detach(SimulatedPort& port)
{
    ports_.removeAll(&port);
    if (open_ == &port)
        open_ = nullptr;
}

CommandResult InProcessLine::open(SimulatedPort& port)
{
    if (!plugged_ || QString::fromLocal8Bit(port.DeviceName()) != path_)
        return {CommandResult::NotOpened,
                OpenFailureReason(QString::fromLocal8Bit(port.DeviceName()), QSerialPort::DeviceNotFoundError, {})};
    if (open_ && open_ != &port)
        return {CommandResult::NotOpened, PortBusyReason(std::nullopt)};
    open_ = &port;
    serveAt(now());
    return {};
}

void InProcessLine::close(SimulatedPort& port)
{
    if (open_ != &port)
        return;
    open_ = nullptr;
    serve(); // the reader's output that nobody reads any more is lost
}

void InProcessLine::take(SimulatedPort& port, const QByteArray& bytes)
{
    if (open_ != &port || !plugged_)
        return;
    bool pulled = false;
    {
        std::lock_guard lock(mutex_);
        pulled = core_.take(bytes.constData(), bytes.size(), now());
    }
    if (pulled) {
        pull();
        return;
    }
    actOnReceived();
    serve();
}

void InProcessLine::whenReceived(const QByteArray& needle, std::function<void()> act)
{
    std::lock_guard lock(mutex_);
    watches_.append({needle, core_.received.size(), std::move(act)});
}

void InProcessLine::actOnReceived()
{
    QList<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        for (qsizetype i = 0; i < watches_.size();) {
            if (core_.received.indexOf(watches_[i].needle, watches_[i].from) < 0) {
                ++i;
                continue;
            }
            due.append(std::move(watches_[i].act));
            watches_.removeAt(i);
        }
    }
    for (std::function<void()>& act : due)
        clock_->at(now(), std::move(act));
}

void InProcessLine::serveAt(SimTime when)
{
    if (serveId_ != 0 && serveAt_ <= when)
        return;
    clock_->cancel(serveId_);
    serveAt_ = when;
    serveId_ = clock_->at(when, [this] {
        serveId_ = 0;
        serve();
    });
}

void InProcessLine::serve()
{
    if (!plugged_)
        return;
    QByteArray out;
    const OutputScheduler::Write write = [&out](const char* bytes, qsizetype count) -> std::optional<qsizetype> {
        const qsizetype taken = std::min(count, TurnCapacity - out.size());
        out.append(bytes, taken);
        return taken;
    };
    OutputScheduler::Turn turn;
    {
        std::lock_guard lock(mutex_);
        turn = core_.serve(now(), open_ != nullptr, write);
    }
    if (turn.blocked)
        turn.nextDue = now() + FullLineRetry;
    if (turn.nextDue)
        serveAt(*turn.nextDue);
    // Last: what arrives may make the program write at once.
    if (open_ && !out.isEmpty())
        open_->arrived(out);
}
