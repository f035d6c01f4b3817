#pragma once
// The simulated reader at its end of a line, whatever the line is: what it
// received and sent (the line log), the faults it was asked for, when its
// output leaves (OutputScheduler), its card lines and its boot loader's
// restart. The line drives it -- the input it got, a turn whenever output
// may be due -- and tells it the time; the simulator's lock guards it.

#include "sim/CardLines.h"
#include "sim/OutputScheduler.h"
#include "sim/ReaderSimulator.h"
#include "sim/SimTime.h"
#include "sim/SimulatedReader.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <optional>

class SimulatorCore
{
public:
    // Takes what the port sent, arrived at `now`. True when it pulled the
    // line (hangUpNeedle): the line is then to be hung up, and the reader
    // has not acted on it.
    bool take(const char* bytes, qsizetype count, SimTime now);
    // Brings the reader up to `now`, a port being open on the line or not:
    // card lines, the boot loader's restart, and the output that is due,
    // written through `write`. Output a closed line cannot carry is lost.
    OutputScheduler::Turn serve(SimTime now, bool portOpen, const OutputScheduler::Write& write);
    // The line is plugged in at `now`: no port on it yet, the reader in its
    // running firmware, its settings kept.
    void plugIn(SimTime now);
    // The line went away.
    void pull();
    // Queues spontaneous output.
    void send(const QByteArray& bytes, SimTime now) { output.queue(bytes, now); }

    SimulatedReader reader;
    QByteArray received;
    QList<LineEvent> log;
    std::condition_variable receivedChanged; // `received` grew

    bool silent = false;
    std::chrono::milliseconds replyDelay{0};
    QByteArray before, after;
    QByteArray hangUpNeedle;
    qsizetype hangUpFrom = 0; // where in `received` the needle may start

    OutputScheduler output;
    CardLines cardLines;

    // A port is open on the line (as far as the line last looked).
    bool lineOpen = false;
    // The line was hung up, and is not plugged in again yet.
    bool lineGone = false;

private:
    void reply(const QByteArray& bytes, SimTime requestArrived);
    std::optional<SimTime> restartAfterUpload(SimTime now);

    std::optional<SimTime> lastInputAt_;
};
