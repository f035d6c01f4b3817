// The log for support against a flooding reader: 64 KiB a second for 5 s
// into a wait, once with the log off and once with everything logged to a
// file; then as fast as the pseudo-terminal takes it (a USB device ignoring
// the baud rate), logged to a file. Prints the CPU time the program's
// thread took (as a share of the wall time), how many bytes arrived, and
// the log's size: the log must not be what limits the program on such a
// line, nor fill the disk.

#include "bench/Measure.h"
#include "bench/PortOnPseudoTerminal.h"
#include "link/CommandExchange.h"
#include "link/LogOutput.h"
#include "link/SerialComm.h"
#include "sim/PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int FloodBytesPerSecond = 64 * 1024;
constexpr int WaitMs = 5000;

struct Figures
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    qint64 received = 0;
};

// Floods the line from the master at `bytesPerSecond` (0: as fast as it
// goes) while the exchange waits for a reply that never comes.
Figures floodedWait(PseudoTerminal& line, CommandExchange& exchange, int bytesPerSecond)
{
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        const QByteArray text = QByteArray("FLOOD 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ \x01\xC0 ").repeated(20);
        const auto start = std::chrono::steady_clock::now();
        qint64 sent = 0;
        while (!stop) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const qint64 due = bytesPerSecond > 0 ? qint64(seconds * bytesPerSecond) : sent + text.size();
            if (sent < due) {
                const ssize_t n =
                    ::write(line.master(), text.constData(), size_t(std::min<qint64>(text.size(), due - sent)));
                if (n > 0)
                    sent += n;
                else
                    ::poll(nullptr, 0, 1);
            } else {
                ::poll(nullptr, 0, 2);
            }
        }
    });
    qint64 received = 0;
    const auto counter = QObject::connect(&exchange.COM, &SerialComm::RxChar, [&](int count) { received += count; });
    const double cpuBefore = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer wall;
    wall.start();
    exchange.SendWait("ZGET\r", "never", WaitMs);
    Figures figures;
    figures.wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    figures.cpuSeconds = CpuSeconds(RUSAGE_THREAD) - cpuBefore;
    figures.received = received;
    QObject::disconnect(counter);
    stop = true;
    reader.join();
    return figures;
}

void print(const char* what, const Figures& f)
{
    std::printf("%-24s %7.0f bytes/s arrived, CPU %6.1f ms = %5.2f %% of the wall time\n", what,
                double(f.received) / f.wallSeconds, f.cpuSeconds * 1000, 100.0 * f.cpuSeconds / f.wallSeconds);
}

} // namespace

int main(int argc, char* argv[])
{
    SetUpLog();
    QCoreApplication app(argc, argv);
    PseudoTerminal line;
    SerialComm com;
    CommandExchange exchange(com);
    if (!OpenPortOnPseudoTerminal(line, com))
        return 1;

    std::printf("A reader flooding the line at %d bytes/s into a %d ms wait:\n", FloodBytesPerSecond, WaitMs);
    print("log off:", floodedWait(line, exchange, FloodBytesPerSecond));

    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("vireo.log"));
    if (const CommandResult started = LogToFile(logPath, QStringLiteral("bench_link_log")); !started.succeeded()) {
        std::fprintf(stderr, "cannot log to %s: %s\n", qPrintable(logPath), qPrintable(started.message));
        return 1;
    }
    const Figures logged = floodedWait(line, exchange, FloodBytesPerSecond);
    print("everything to a file:", logged);
    const qint64 logSize = QFileInfo(logPath).size();
    std::printf("log file: %.1f KiB for %.1f KiB received\n", double(logSize) / 1024, double(logged.received) / 1024);

    std::printf("\nA reader flooding the line as fast as it goes, into a %d ms wait:\n", WaitMs);
    const Figures fast = floodedWait(line, exchange, 0);
    print("everything to a file:", fast);
    std::printf("log file: %.1f KiB more for %.1f MiB received\n", double(QFileInfo(logPath).size() - logSize) / 1024,
                double(fast.received) / (1024 * 1024));
    com.Close();
    return 0;
}
