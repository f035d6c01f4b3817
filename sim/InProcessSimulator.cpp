#include "sim/InProcessSimulator.h"

#include "link/OpenReaderPort.h"
#include "sim/InProcessLine.h"
#include "sim/SimulatedPort.h"

InProcessSimulator::InProcessSimulator()
    : ReaderSimulator(
        [](std::mutex& mutex, SimulatorCore& core) { return std::make_unique<InProcessLine>(mutex, core); })
{
}

InProcessSimulator::~InProcessSimulator()
{
    if (tookPlace_)
        SetLineMaker({});
}

std::unique_ptr<SerialLine> InProcessSimulator::makePort()
{
    return std::make_unique<SimulatedPort>(static_cast<InProcessLine&>(line()));
}

void InProcessSimulator::takeThePortsPlace()
{
    tookPlace_ = true;
    SetLineMaker([this] { return makePort(); });
}

SimulatedClock& InProcessSimulator::clock() const
{
    return *static_cast<InProcessLine&>(line()).clock();
}

void InProcessSimulator::whenReceived(const QByteArray& needle, std::function<void()> act)
{
    static_cast<InProcessLine&>(line()).whenReceived(needle, std::move(act));
}

void InProcessSimulator::advance(int ms)
{
    Pause(clock(), ms);
}
