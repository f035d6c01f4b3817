// The provisioning station in the real window (offscreen unless a platform
// is chosen), against simulated readers that pace their line at 9600 baud,
// plugged into a folder the station's port watcher follows as it follows
// /dev:
//  - from one reader plugged in to its tile showing it done (write and
//    read-back), and from 16 plugged in at once to the last of them done
//    (goal: at most 1.3 times the one);
//  - the longest time the GUI thread was away from a 1 ms timer while the
//    16 ran (goal: under 20 ms): what the installer would see as a frozen
//    window.
// The times are the best of a few rounds; the stall is given as the
// median and the worst of them.

#include "app/StationWindow.h"
#include "app/TForm1.h"
#include "bench/Measure.h"
#include "files/SettingsFile.h"
#include "fixtures/SettingFixtures.h"
#include "sim/ReaderSimulator.h"
#include "station/Station.h"
#include "tests/link/AdapterFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Readers = 16;
constexpr int Rounds = 5;

// The longest gap between ticks of a 1 ms timer on the GUI thread since
// start().
class StallProbe
{
public:
    StallProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start()
    {
        longest_ = 0;
        last_ = 0;
        clock_.start();
        timer_.start();
    }
    double longestMs()
    {
        timer_.stop();
        return double(std::max(longest_, clock_.nsecsElapsed() - last_)) / 1e6;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Runs the event loop until `done` holds, looking every few milliseconds;
// false after `timeoutMs`. (QTest::qWaitFor sleeps 10 ms at a time between
// events: the probe would measure its sleeps.)
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(1); });
    look.start();
    return loop.exec() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AdapterFolder folder;
    QTemporaryDir files;
    const QString settingsFile = files.filePath(QStringLiteral("site.cfg"));
    // Every setting off its default, one format string as long as a request
    // carries: a write as long as a real site's.
    if (!SaveSettingsFile(settingsFile, ValuesOf(DistinctSettings())).succeeded())
        return 1;

    TForm1 form(folder.watcher());
    form.show();
    QTest::qWait(500); // shown and settled
    form.StationAction->trigger();
    StationWindow* window = form.StationWin;
    window->SettingsFileEdit->setText(settingsFile);
    window->NetworkBox->setCurrentIndex(1);
    window->JournalEdit->setText(files.filePath(QStringLiteral("journal.csv")));
    window->SoundBox->setChecked(false);
    window->StartButton->click();
    Station* station = window->station();
    if (!station) {
        std::fprintf(stderr, "bench_station: the station did not start\n");
        return 1;
    }

    std::vector<std::unique_ptr<ReaderSimulator>> readers;
    for (int i = 0; i < Readers; ++i) {
        readers.push_back(std::make_unique<ReaderSimulator>());
        readers.back()->setPacing(true);
    }
    int serial = 0;
    StallProbe probe;
    std::vector<double> stalls;
    // Plugs in the first `count` readers at once, each as a reader not seen
    // yet, and returns the seconds until every one is done, with the
    // longest stall meanwhile; then pulls them out again.
    const auto plugIn = [&](int count) {
        const int doneBefore = station->counts().done;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("ttyUSB%1").arg(i);
            folder.describe(name, UsbAdapter(QStringLiteral("VR%1").arg(++serial, 6, 10, QLatin1Char('0'))));
            const CommandResult started = readers[size_t(i)]->start(folder.path(name));
            if (!started.succeeded()) {
                std::fprintf(stderr, "bench_station: %s\n", qPrintable(started.message));
                std::exit(1);
            }
        }
        probe.start(); // what the window does from here on; the simulators' start is the bench's own
        const bool ended = waitUntil(
            [&] { return station->counts().done + station->counts().failed == doneBefore + count && !station->busy(); },
            120000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (count > 1)
            stalls.push_back(probe.longestMs());
        if (!ended || station->counts().failed > 0) {
            std::fprintf(stderr, "bench_station: not every reader was configured\n");
            std::exit(1);
        }
        for (int i = 0; i < count; ++i)
            readers[size_t(i)]->stop();
        const bool freed = waitUntil(
            [&] {
                return std::all_of(station->places().begin(), station->places().end(),
                                   [](const auto& place) { return !place; });
            },
            5000);
        if (!freed) {
            std::fprintf(stderr, "bench_station: the readers pulled out kept their places\n");
            std::exit(1);
        }
        return seconds;
    };

    double one = 1e9;
    double many = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        one = std::min(one, plugIn(1));
        many = std::min(many, plugIn(Readers));
    }
    std::printf("1 reader plugged in to done (write, read-back) at 9600 baud:   %.3f s\n", one);
    std::printf(
        "%d readers plugged in at once to the last done:               %.3f s  ratio to one: %.2f (goal: at "
        "most 1.3)\n",
        Readers, many, many / one);
    std::sort(stalls.begin(), stalls.end());
    std::printf(
        "longest GUI-thread stall while the %d ran, %d rounds: median %.1f ms, worst %.1f ms (goal: under 20 "
        "ms)\n",
        Readers, Rounds, stalls[stalls.size() / 2], stalls.back());
    std::printf("(times: best of %d rounds; load average when done: %s)\n", Rounds, qPrintable(LoadAverage()));
    return 0;
}
