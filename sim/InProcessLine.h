#pragma once
// The simulated reader's line inside the program under test: the place of
// the pseudo-terminal, without one and on simulated time (SimulatedClock).
// Ports onto it (SimulatedPort) stand where the program's serial port
// stands; one may be open at a time, as a device's lock allows. The reader
// is served on the clock: when a port has written to it, and when its
// output or timing falls due.

#include "sim/SimulatedClock.h"
#include "sim/SimulatorLine.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <mutex>

class SimulatedPort;
class SimulatorCore;

class InProcessLine : public SimulatorLine
{
public:
    // `core` is guarded by `mutex`.
    InProcessLine(std::mutex& mutex, SimulatorCore& core);
    ~InProcessLine() override; // the ports onto it find no line any more

    CommandResult start(const QString& linkPath) override;
    void stop() override;
    bool started() const override { return started_; }
    QString portPath() const override { return path_; }
    SimTime now() const override { return clock_->now(); }
    void wake() override;

    const std::shared_ptr<SimulatedClock>& clock() const { return clock_; }
    // Calls `act` from the event loop once `needle` has been received from
    // now on (the reader has taken the bytes).
    void whenReceived(const QByteArray& needle, std::function<void()> act);

    // --- for the ports
    void attach(SimulatedPort& port);
    void detach(SimulatedPort& port);
    // Opens `port` onto the reader: Done, or NotOpened with the reason (no
    // reader there under its name, another port open).
    CommandResult open(SimulatedPort& port);
    void close(SimulatedPort& port);
    // What `port` wrote has reached the reader.
    void take(SimulatedPort& port, const QByteArray& bytes);

private:
    void serve();
    void serveAt(SimTime when);
    void pull();
    void actOnReceived();

    struct Watch
    {
        QByteArray needle;
        qsizetype from; // where in what was received the needle may start
        std::function<void()> act;
    };

    std::mutex& mutex_;
    SimulatorCore& core_;
    std::shared_ptr<SimulatedClock> clock_;
    QString path_;
    bool started_ = false;
    bool plugged_ = false;
    QList<SimulatedPort*> ports_;
    QList<Watch> watches_;
    SimulatedPort* open_ = nullptr; // the port open on the line
    SimulatedClock::Id serveId_ = 0;
    SimTime serveAt_;
};
