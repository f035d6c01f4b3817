#pragma once
// One reader's line for a run over many ports: its own serial component and
// exchange, living on the thread that runs the port, and a way for another
// thread to stop it.
//
// Everything in link/, settings/ and firmware/ works on the exchange it is
// given, so several lines run side by side on their threads, each waiting in
// its own nested event loop.

#include "link/CommandExchange.h"
#include "link/LineFactory.h"

#include <QObject>

#include <atomic>
#include <memory>

class PortLine
{
public:
    // Create on the thread that will use it.
    PortLine();

private:
    std::unique_ptr<SerialLine> line_ = MakeLine();

public:
    SerialLine& COM{*line_};
    CommandExchange exchange{COM};

    // From any thread: asks the line's thread to end the wait in progress
    // and every later one (the exchange's abort), drop what is queued and
    // close the port. The line's thread acts when it next
    // processes events (the exchange's waits and the fixed pauses do).
    void interrupt();
    bool interrupted() const { return interrupted_; }

private:
    void stop();

    QObject context_; // receives the stop on the line's thread
    std::atomic<bool> interrupted_{false};
};
