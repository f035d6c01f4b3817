#pragma once
// The simulated reader inside the program under test, instead of on a
// pseudo-terminal: the same reader, faults and line log (ReaderSimulator),
// on a line of its own (InProcessLine) whose time is simulated
// (SimulatedClock). Tests of the commands put its ports in the place of the
// serial port (SetLineMaker) and need neither a pseudo-terminal nor real
// time: a reader that stays silent for five seconds does so at once.
//
// Its port is portPath() ("simulated-reader", or the path given to
// start()); a port of another name is not found. One thread: the one that
// made it, which is the one its ports are used on.

#include "link/LineFactory.h"
#include "sim/ReaderSimulator.h"

class SimulatedClock;

class InProcessSimulator : public ReaderSimulator
{
public:
    InProcessSimulator();
    ~InProcessSimulator() override; // gives the serial port its place back

    // A new port onto this reader (for SetLineMaker).
    std::unique_ptr<SerialLine> makePort();
    // Every line the programs make from now on is a port onto this reader,
    // until the simulator is destroyed.
    void takeThePortsPlace();

    SimulatedClock& clock() const;
    // Calls `act` from the event loop once `needle` has been received from
    // now on: for a test that acts in the middle of a command.
    void whenReceived(const QByteArray& needle, std::function<void()> act);
    // Lets `ms` of simulated time pass, in the event loop: the reader does
    // what falls due meanwhile (its card lines, delayed replies).
    void advance(int ms);

private:
    bool tookPlace_ = false;
};
