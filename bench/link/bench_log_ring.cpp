// What keeping the log in memory for the support report costs. The same
// work twice: first as the program ran before it kept its log (the vireo
// categories off), then with every line kept (SetUpLog: the ring on, no
// output). A read and a write of the settings against the simulator
// (unpaced, so that the program's own work shows), and a wait into which the
// simulator floods the line as fast as a pseudo-terminal goes. Prints the
// processor time of the program's thread for each, and what the ring holds.

#include "bench/Measure.h"
#include "link/CommandExchange.h"
#include "link/LogOutput.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"
#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"
#include "sim/ReaderSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int Runs = 15;
constexpr int FloodWaitMs = 3000;

struct Figures
{
    double readMs = 0;     // median processor time of one read
    double writeMs = 0;    // of one write
    double floodShare = 0; // processor time of a flooded wait, as a share of its wall time
    qint64 flooded = 0;    // bytes that arrived during it
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::optional<Figures> measure(ReaderSimulator& sim)
{
    Figures figures;
    SerialComm com;
    CommandExchange exchange(com);
    SettingValues values;
    ValuesSettingsView view(sim.portPath().toLocal8Bit(), values);
    QList<double> reads, writes;
    for (int run = 0; run < Runs; ++run) {
        double before = CpuSeconds(RUSAGE_THREAD);
        if (!ReadSettings(exchange, view).succeeded())
            return std::nullopt;
        reads << (CpuSeconds(RUSAGE_THREAD) - before) * 1e3;
        before = CpuSeconds(RUSAGE_THREAD);
        if (!WriteSettings(exchange, view).succeeded())
            return std::nullopt;
        writes << (CpuSeconds(RUSAGE_THREAD) - before) * 1e3;
    }
    figures.readMs = median(reads);
    figures.writeMs = median(writes);

    if (!OpenReaderPort(com, sim.portPath().toLocal8Bit()).succeeded())
        return std::nullopt;
    qint64 received = 0;
    const auto counter = QObject::connect(&com, &SerialComm::RxChar, [&](int count) { received += count; });
    sim.setFlood(true);
    const double cpuBefore = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer wall;
    wall.start();
    exchange.SendWait("ZGET\r", "never", FloodWaitMs);
    figures.floodShare = (CpuSeconds(RUSAGE_THREAD) - cpuBefore) / (double(wall.nsecsElapsed()) / 1e9);
    figures.flooded = received;
    sim.setFlood(false);
    QObject::disconnect(counter);
    com.Close();
    return figures;
}

void print(const char* what, const Figures& f)
{
    std::printf("%-28s read %6.2f ms   write %6.2f ms   flooded wait %5.2f %% of a core (%.1f MiB/s arrived)\n", what,
                f.readMs, f.writeMs, 100.0 * f.floodShare, double(f.flooded) / (FloodWaitMs / 1000.0) / (1 << 20));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ReaderSimulator sim;
    if (const CommandResult started = sim.start(); !started.succeeded()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(started.message));
        return 1;
    }
    std::printf("Processor time of the program's thread (median of %d reads and writes; a %d ms wait):\n", Runs,
                FloodWaitMs);
    const std::optional<Figures> without = measure(sim);
    if (!without)
        return 1;
    print("without the log in memory:", *without);
    SetUpLog();
    const std::optional<Figures> with = measure(sim);
    if (!with)
        return 1;
    print("with the log in memory:", *with);

    QElapsedTimer clock;
    clock.start();
    const QByteArray kept = RecentLog();
    std::printf("the log in memory: %.1f KiB, %lld lines, made into text in %.1f ms; peak memory %.1f MiB\n",
                double(kept.size()) / 1024, qlonglong(kept.count('\n')), double(clock.nsecsElapsed()) / 1e6,
                PeakMemoryMiB());
    return 0;
}
