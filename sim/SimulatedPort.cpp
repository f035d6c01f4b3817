#include "sim/SimulatedPort.h"

#include "link/OpenFailureReason.h"
#include "sim/InProcessLine.h"

SimulatedPort::SimulatedPort(InProcessLine& line) : line_(&line), clock_(line.clock())
{
    line.attach(*this);
}

SimulatedPort::~SimulatedPort()
{
    Close();
    for (const quint64 turn : {leaving_, losing_})
        clock_->cancel(turn);
    if (line_)
        line_->detach(*this);
}

CommandResult SimulatedPort::Open()
{
    if (open_)
        Close();
    lost_ = false;
    if (deviceName_.isEmpty())
        return {CommandResult::NotOpened, NoPortNameReason()};
    if (!line_)
        return {CommandResult::NotOpened,
                OpenFailureReason(QString::fromLocal8Bit(deviceName_), QSerialPort::DeviceNotFoundError, {})};
    const CommandResult opened = line_->open(*this);
    open_ = opened.succeeded();
    return opened;
}

void SimulatedPort::Close()
{
    if (!open_)
        return;
    // Closed before a loss was told: as on a port, it is never told.
    for (quint64* turn : {&leaving_, &losing_})
        clock_->cancel(std::exchange(*turn, 0));
    const QByteArray unsent = std::exchange(unsent_, {});
    open_ = false; // what the reader answers from now on is lost
    unread_.clear();
    if (!line_)
        return;
    if (!unsent.isEmpty() && !lost_)
        line_->take(*this, unsent); // a request written just before a close still goes out
    line_->close(*this);
}

bool SimulatedPort::Drain()
{
    if (!open_ || lost_)
        return false;
    const qsizetype pending = unsent_.size();
    if (pending == 0)
        return true;
    leave();
    // The bytes are on the wire once the line has carried them, as on a port.
    clock_->sleep(LineTimeMs(pending, baudrate_));
    return !lost_;
}

void SimulatedPort::PurgeReadWrite()
{
    unread_.clear();
    unsent_.clear();
}

void SimulatedPort::WriteBuf(const char* data, int length)
{
    if (!open_ || lost_ || length <= 0)
        return;
    unsent_.append(data, length);
    if (leaving_ != 0)
        return;
    // Only queued here; the bytes leave while the event loop runs.
    leaving_ = clock_->at(clock_->now(), [this] { leave(); });
}

void SimulatedPort::leave()
{
    clock_->cancel(std::exchange(leaving_, 0));
    if (unsent_.isEmpty() || !open_ || lost_ || !line_)
        return;
    const QByteArray bytes = std::exchange(unsent_, {});
    line_->take(*this, bytes);
}

QByteArray SimulatedPort::ReadText()
{
    return std::exchange(unread_, {});
}

WaitClock& SimulatedPort::Clock() const
{
    return *clock_;
}

void SimulatedPort::arrived(const QByteArray& bytes)
{
    if (!open_ || lost_ || bytes.isEmpty())
        return;
    if (toSink(bytes))
        return;
    unread_ += bytes;
    Q_EMIT RxChar(int(qMin<qsizetype>(unread_.size(), INT_MAX)));
}

void SimulatedPort::pulled()
{
    if (!open_ || lost_)
        return;
    lost_ = true;
    unsent_.clear();
    // As a port notices a hang-up: closed and told from the event loop.
    losing_ = clock_->at(clock_->now(), [this] {
        losing_ = 0;
        if (!open_)
            return;
        open_ = false;
        unread_.clear();
        Q_EMIT Lost();
    });
}
