#pragma once
// A port onto a reader simulated inside the program (InProcessLine): the
// program's serial component as a test puts it in (link/LineFactory.h). It
// keeps SerialComm's contract -- writes leave while the event loop runs,
// a close lets them go first, Drain takes the line's time for them, a
// pulled line is closed and told from the event loop -- on the line's
// simulated clock, without the log of the bytes on the wire.

#include "link/SerialLine.h"

#include <QByteArray>

#include <memory>

class InProcessLine;
class SimulatedClock;

class SimulatedPort : public SerialLine
{
    Q_OBJECT
public:
    explicit SimulatedPort(InProcessLine& line);
    ~SimulatedPort() override;

    CommandResult Open() override;
    void Close() override;
    bool Active() const override { return open_; }
    bool Drain() override;
    bool WasLost() const override { return lost_; }
    QByteArray DeviceName() const override { return deviceName_; }
    void SetDeviceName(const QByteArray& name) override { deviceName_ = name; }
    int Baudrate() const override { return baudrate_; }
    void SetBaudrate(int baud) override { baudrate_ = baud; }
    void PurgeRead() override { unread_.clear(); }
    void PurgeReadWrite() override;
    void WriteBuf(const char* data, int length) override;
    QByteArray ReadText() override;
    WaitClock& Clock() const override;

    // --- from the line
    void arrived(const QByteArray& bytes);
    // The line went away under the open port.
    void pulled();
    // The line itself is gone: opening fails from now on.
    void lineGone() { line_ = nullptr; }

private:
    void leave(); // what was written goes to the reader

    InProcessLine* line_;
    std::shared_ptr<SimulatedClock> clock_;
    QByteArray deviceName_;
    int baudrate_ = 1200;
    bool open_ = false;
    bool lost_ = false;
    QByteArray unsent_;
    quint64 leaving_ = 0; // the clock's turn that takes unsent_ to the reader
    quint64 losing_ = 0;  // the clock's turn that closes the pulled port
    QByteArray unread_;
};
