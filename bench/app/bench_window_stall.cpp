// The window's own figures, with the real window (offscreen unless a
// platform is chosen) against the simulated reader:
// - start-up: a fresh process, from main() to the window's first paint;
// - ending: a fresh process that has read the reader once, from the
//   window's close to the end of the process, as the system sees it;
// - the longest time the GUI thread was away from a 1 ms timer during a
//   read ("Прочитать") and a write ("Записать"): what the installer sees as
//   a frozen window.
// Each is printed as the median and the worst over several runs.

#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "sim/ReaderSimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int Processes = 8;
constexpr int Commands = 10;
const char* const ChildOption = "--one-window";

// Monotonic time in ns: the same clock in every process of the machine.
qint64 nowNs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void printFigure(const char* what, std::vector<double> ms)
{
    if (ms.empty()) {
        std::printf("%s: no figure\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s, %zu runs: median %.1f ms, worst %.1f ms\n", what, ms.size(), ms[ms.size() / 2], ms.back());
}

// Notices the window's first paint.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The child: one window's life. Prints "startup MS" once painted, reads the
// reader at `port` once, then "closing NS" (the monotonic clock) as it
// closes the window; the parent notes when the process has ended.
int oneWindow(int argc, char* argv[], qint64 startNs, const QString& port)
{
    QApplication app(argc, argv);
    SetShowMessageHook([](const QString&) {});
    TForm1 form;
    FirstPaint paint;
    form.installEventFilter(&paint);
    form.ComboBox1->setEditText(port);
    form.show();
    while (!paint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("startup %.3f\n", double(nowNs() - startNs) / 1e6);
    QTimer::singleShot(0, &form, [&form] {
        form.Button3->click();
        std::printf("closing %lld\n", static_cast<long long>(nowNs()));
        std::fflush(stdout);
        form.close();
    });
    return app.exec();
}

// The longest gap between ticks of a 1 ms timer on the GUI thread while
// `command` runs.
double longestStallMs(const std::function<void()>& command)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 t = clock.nsecsElapsed();
        longest = std::max(longest, t - last);
        last = t;
    });
    probe.start();
    clock.start();
    command();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    const qint64 startNs = nowNs();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], ChildOption) == 0)
        return oneWindow(1, argv, startNs, QString::fromLocal8Bit(argv[2]));

    ReaderSimulator sim;
    if (const CommandResult started = sim.start(); !started.succeeded()) {
        std::fprintf(stderr, "no simulated reader: %s\n", qPrintable(started.message));
        return 1;
    }

    std::vector<double> startup;
    std::vector<double> ending;
    for (int i = 0; i < Processes; ++i) {
        QProcess child;
        child.start(QString::fromLocal8Bit(argv[0]), {QLatin1String(ChildOption), sim.portPath()});
        if (!child.waitForFinished(30000)) {
            std::fprintf(stderr, "the window's process did not end\n");
            return 1;
        }
        const qint64 endedNs = nowNs();
        double startupMs = -1;
        long long closingNs = -1;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            std::sscanf(line.constData(), "startup %lf", &startupMs);
            std::sscanf(line.constData(), "closing %lld", &closingNs);
        }
        if (startupMs < 0 || closingNs < 0) {
            std::fprintf(stderr, "the window's process said nothing: %s\n", child.readAllStandardError().constData());
            return 1;
        }
        startup.push_back(startupMs);
        ending.push_back(double(endedNs - closingNs) / 1e6);
    }
    printFigure("start-up, main() to the window's first paint", startup);
    printFigure("ending, the window's close to the process's end", ending);

    QApplication app(argc, argv);
    SetShowMessageHook([](const QString&) {});
    TForm1 form;
    form.ComboBox1->setEditText(sim.portPath());
    form.show();
    std::vector<double> reads;
    std::vector<double> writes;
    for (int i = 0; i < Commands; ++i) {
        reads.push_back(longestStallMs([&form] { form.Button3->click(); }));
        writes.push_back(longestStallMs([&form] { form.Button4->click(); }));
    }
    printFigure("longest GUI-thread stall during a read", reads);
    printFigure("longest GUI-thread stall during a write", writes);
    return 0;
}
