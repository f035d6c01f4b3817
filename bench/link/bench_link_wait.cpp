// CPU time the program spends while a command waits 5 s for a reader that
// never answers, as a share of the wall time. The wait sleeps in the event
// loop, so the share should stay far below 2 % (a busy wait costs 100 %).

#include "link/CommandExchange.h"
#include "link/SerialComm.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    // A silent reader: a pseudo-terminal nobody answers on.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);

    SerialComm com;
    CommandExchange exchange(com);
    com.SetBaudrate(9600);
    com.SetDeviceName(QByteArray(::ptsname(master)));
    try {
        com.Open();
    } catch (const PortOpenError& e) {
        std::fprintf(stderr, "cannot open %s: %s\n", ::ptsname(master), e.what());
        return 1;
    }

    constexpr int TimeoutMs = 5000;
    const double cpuBefore = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const bool timedOut = exchange.COMSendWait("ZGET\r", 5, "\r", TimeoutMs);
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;

    std::printf("COMSendWait on a silent reader, time-out %d ms: %s after %.1f ms wall\n", TimeoutMs,
                timedOut ? "timed out" : "ended", wallSeconds * 1000);
    std::printf("CPU time during the wait: %.2f ms = %.3f %% of the wall time (goal < 2 %%)\n", cpu * 1000,
                100.0 * cpu / wallSeconds);

    com.Close();
    ::close(slave);
    ::close(master);
    return timedOut ? 0 : 1;
}
