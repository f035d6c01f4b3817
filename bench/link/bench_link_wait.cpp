// CPU time the program spends while a command waits 5 s for a reader that
// never answers, as a share of the wall time. The wait sleeps in the event
// loop, so the share should stay far below 2 % (a busy wait costs 100 %).

#include "bench/Measure.h"
#include "bench/PortOnPseudoTerminal.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "sim/PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    // A silent reader: a pseudo-terminal nobody answers on.
    PseudoTerminal line;
    SerialComm com;
    CommandExchange exchange(com);
    if (!OpenPortOnPseudoTerminal(line, com))
        return 1;

    constexpr int TimeoutMs = 5000;
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const bool timedOut = exchange.SendWait("ZGET\r", "\r", TimeoutMs) == WaitEnd::TimedOut;
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;

    std::printf("A wait on a silent reader, time-out %d ms: %s after %.1f ms wall\n", TimeoutMs,
                timedOut ? "timed out" : "ended", wallSeconds * 1000);
    std::printf("CPU time during the wait: %.2f ms = %.3f %% of the wall time (goal < 2 %%)\n", cpu * 1000,
                100.0 * cpu / wallSeconds);

    com.Close();
    return timedOut ? 0 : 1;
}
