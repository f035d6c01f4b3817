// Wall time of a full read and a full write of the reader's settings against
// the simulator pacing its line at 9600 baud, beside the bound that the line
// and the commands' fixed pauses set: every byte each way at 10 bit times
// (8N1), one exchange after the other, plus the pauses (200 ms to open the
// port, 100 ms before the store). Goal: within 10 % of the bound.

#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "settings/SettingsCommands.h"
#include "settings/ValuesSettingsView.h"
#include "sim/ReaderSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double ByteSeconds = 10.0 / 9600.0;
constexpr int Runs = 5;

// Bytes each way of a write: each request, and its acknowledgement (a text
// request's is seven bytes, a numeric one's echoes the request).
qsizetype writeLineBytes(SettingsView& view)
{
    qsizetype bytes = 0;
    for (const Setting setting : AllSettings) {
        const std::optional<ReaderRequest> request =
            IsTextSetting(setting) ? TextRequest(setting, view.TextValue(setting))
                                   : NumberRequest(setting, *WireNumber(setting, view.NumberValue(setting)));
        bytes += request->bytes.size() + request->awaited.size();
    }
    return bytes + StoreRequest().bytes.size() + StoreRequest().awaited.size();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, double wall, double bound)
{
    std::printf("%-34s wall %7.1f ms   bound %7.1f ms   over bound %+5.1f %%\n", what, wall * 1e3, bound * 1e3,
                (wall / bound - 1.0) * 100.0);
}

bool measure(const char* name, const ReaderSettings& settings)
{
    ReaderSimulator sim;
    if (const CommandResult started = sim.start(); !started.succeeded()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(started.message));
        return false;
    }
    sim.setPacing(true);
    sim.setSettings(settings);
    SerialComm com;
    CommandExchange exchange(com);
    // Each run reads the reader's settings into these values and writes
    // them back.
    SettingValues values;
    ValuesSettingsView view(sim.portPath().toLocal8Bit(), values);

    QList<double> reads, writes;
    qsizetype dumpBytes = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        if (!ReadSettings(exchange, view).succeeded())
            return false;
        reads << double(clock.nsecsElapsed()) / 1e9;
        dumpBytes = exchange.ReceivedText.size();

        clock.restart();
        if (!WriteSettings(exchange, view).succeeded())
            return false;
        writes << double(clock.nsecsElapsed()) / 1e9;
    }

    const double readBound = 0.2 + double(DumpRequest().bytes.size() + dumpBytes) * ByteSeconds;
    const double writeBound = 0.2 + 0.1 + double(writeLineBytes(view)) * ByteSeconds;
    std::printf("%s (median of %d runs)\n", name, Runs);
    report("  read  (ZGET and the dump)", median(reads), readBound);
    report("  write (every setting and ZSAV)", median(writes), writeBound);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    ReaderSettings full;
    for (size_t k = 0; k < full.formats.size(); ++k) {
        full.formats[k] = QByteArray(250, char('a' + k));
        full.arguments[k] = QByteArray(250, char('A' + k));
    }
    full.noCard = QByteArray(250, 'n');

    if (!measure("Reader defaults", ReaderSettings()) || !measure("Every text 250 bytes", full)) {
        std::fprintf(stderr, "a command failed\n");
        return 1;
    }
    return 0;
}
