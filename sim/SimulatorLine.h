#pragma once
// The line the simulated reader sits on: a pseudo-terminal (PtyLine), or a
// line inside the program under test, on simulated time. It drives the
// reader (SimulatorCore) under the simulator's lock; none of these calls is
// made with that lock held, except wake().

#include "link/CommandResult.h"
#include "sim/SimTime.h"

#include <QString>

class SimulatorLine
{
public:
    virtual ~SimulatorLine() = default;

    // Plugs the line in: the reader powers up on it (SimulatorCore::plugIn).
    // With a non-empty linkPath the port is also found there.
    virtual CommandResult start(const QString& linkPath) = 0;
    // Pulls the line out, or cleans up after a hang-up. No-op when out.
    virtual void stop() = 0;
    // Started, and not stopped since (it may have hung up by itself).
    virtual bool started() const = 0;
    // The path a port must open.
    virtual QString portPath() const = 0;
    // The time the reader lives in.
    virtual SimTime now() const = 0;
    // Output or timing changed: the reader is to be served again at once.
    // Called with the simulator's lock held.
    virtual void wake() = 0;
};
