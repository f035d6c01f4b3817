// The port list that follows the plug, in the real window (offscreen unless
// a platform is chosen):
//  - the processor time of the idle window, with the system's port watcher
//    and with a port list that never changes (goal: no more with the
//    watcher than without), measured in turns so that the machine's other
//    load falls on both alike;
//  - from a reader plugged in (a simulated one, its link made in a folder
//    the watcher follows as it follows /dev) to the port box showing it
//    chosen, and from it pulled out to the box showing it gone (goal: < 1 s);
//  - one scan of the system's ports, which each plug costs.

#include "app/Controls.h"
#include "app/TForm1.h"
#include "bench/Measure.h"
#include "link/PortScan.h"
#include "link/PortWatcher.h"
#include "sim/ReaderSimulator.h"
#include "tests/link/AdapterFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A port list nothing ever changes: the window as it idles without a watcher.
class FixedPorts : public PortSource
{
public:
    QList<PortRecord> ports() const override { return {}; }
    void rescan() override {}
};

constexpr int IdleMs = 5000;
constexpr int IdleTurns = 3;

double idleCpuMs(std::unique_ptr<PortSource> ports)
{
    TForm1 form(std::move(ports));
    form.show();
    QTest::qWait(500); // shown and settled
    const double before = CpuSeconds();
    QTest::qWait(IdleMs);
    return (CpuSeconds() - before) * 1000;
}

// Milliseconds from `act` until `done` holds, polling the event loop each ms;
// -1 after 5 s.
template <typename Act, typename Done>
double timeUntil(Act act, Done done)
{
    QElapsedTimer clock;
    clock.start();
    act();
    while (!done()) {
        if (clock.elapsed() > 5000)
            return -1;
        QTest::qWait(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

void printTimes(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s, %zu times: median %.0f ms, slowest %.0f ms (goal < 1000 ms)\n", what, times.size(),
                times[times.size() / 2], times.back());
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QElapsedTimer scanClock;
    scanClock.start();
    const int found = int(ScanSerialPortRecords().size());
    std::printf("one scan of the system's serial ports: %.1f ms (%d found)\n", double(scanClock.nsecsElapsed()) / 1e6,
                found);

    double without = 0, with = 0;
    QString means;
    for (int turn = 0; turn < IdleTurns; ++turn) {
        without += idleCpuMs(std::make_unique<FixedPorts>());
        std::unique_ptr<PortWatcher> system = PortWatcher::system();
        means = system->means();
        with += idleCpuMs(std::move(system));
    }
    std::printf(
        "idle window, %d s each: %.1f ms of processor time without a port watcher, %.1f ms with the "
        "system's (%s)\n",
        IdleTurns * IdleMs / 1000, without, with, qPrintable(means));

    AdapterFolder folder;
    folder.describe(QStringLiteral("ttyUSB0"), UsbAdapter(QStringLiteral("VR0001")));
    std::unique_ptr<PortWatcher> watcher = folder.watcher();
    if (!watcher)
        return 1;
    TForm1 form(std::move(watcher));
    form.show();
    ReaderSimulator reader;
    const auto chosen = [&form] { return form.ComboBox1->currentIndex() == 0; };
    const auto gone = [&form] { return form.ComboBox1->currentText().contains(QStringLiteral("(отключён)")); };
    constexpr int Plugs = 20;
    std::vector<double> plugged, pulled;
    for (int i = 0; i < Plugs; ++i) {
        QString error;
        const double in = timeUntil([&] { error = reader.start(folder.path(QStringLiteral("ttyUSB0"))).message; },
                                    [&] { return chosen() && !gone(); });
        const double out = timeUntil([&] { reader.stop(); }, gone);
        if (in < 0 || out < 0) {
            std::fprintf(stderr, "the port box did not follow plug %d: %s\n", i, qPrintable(error));
            return 1;
        }
        plugged.push_back(in);
        pulled.push_back(out);
        QTest::qWait(50);
    }
    printTimes("reader plugged in -> chosen in the port box", plugged);
    printTimes("reader pulled out -> shown gone in the port box", pulled);
    return 0;
}
