// "Прочитать" against a reader in the field, the simulator running as a
// process of its own so that only the configurator is measured. Prints:
//  - the peak memory of a 5 s read while the reader floods the line without
//    ever sending the awaited CR; goal < 64 MiB;
//  - the CPU time from the moment the line is pulled (the simulator hangs
//    up its pseudo-terminal) until 1 s after the read has ended, as a share
//    of that wall time; goal < 2 %;
//  - the time from the pull to the read's message; goal < 200 ms.

#include "bench/Measure.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "settings/SettingsCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

constexpr int LossRuns = 5;

// A read's view that keeps nothing but its final message, and when it came.
class ReadView : public SettingsView
{
public:
    ReadView(const QString& port, const QElapsedTimer& clock) : port_(port), clock_(clock) {}

    std::optional<QByteArray> PortName() override { return port_.toLocal8Bit(); }
    void ShowMessage(const QString& text, MessageKind) override
    {
        message = text;
        shownAtMs = clock_.elapsed();
    }
    void SelectDefaultCardType() override {}
    QByteArray TextValue(Setting) override { return {}; }
    std::optional<char32_t> UncarriedCharacter(Setting) override { return std::nullopt; }
    int NumberValue(Setting) override { return 0; }
    void PutText(Setting, const QString&) override {}
    void PutNumber(Setting, int) override {}

    QString message;
    qint64 shownAtMs = -1;

private:
    QString port_;
    const QElapsedTimer& clock_;
};

// The simulator with `options`; its port's path, or empty.
QString startSimulator(QProcess& sim, QStringList options)
{
    QString program = qEnvironmentVariable("VIREO_SIM_BIN");
    if (program.isEmpty())
        program = QStringLiteral(VIREO_SIM_DEFAULT_BIN);
    sim.start(program, options << QStringLiteral("--stdin-quit"));
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000))
        return {};
    return QString::fromLocal8Bit(sim.readLine().trimmed());
}

void stopSimulator(QProcess& sim)
{
    sim.closeWriteChannel();
    if (!sim.waitForFinished(5000))
        sim.kill();
}

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();

    // 1. A flooding reader, 5 s read.
    QProcess flood;
    const QString floodPort = startSimulator(flood, {QStringLiteral("--flood"), QStringLiteral("--silent")});
    if (floodPort.isEmpty()) {
        std::fprintf(stderr, "cannot start the simulator\n");
        return 1;
    }
    const double peakBefore = PeakMemoryMiB();
    qsizetype kept = 0;
    QString floodMessage;
    {
        SerialComm com;
        CommandExchange exchange(com);
        ReadView view(floodPort, clock);
        ReadSettings(exchange, view);
        kept = exchange.ReceivedText.size();
        floodMessage = view.message;
    }
    const double peakAfter = PeakMemoryMiB();
    stopSimulator(flood);
    std::printf("read against a reader flooding the line (no CR), 5 s wait, simulator in its own process\n");
    std::printf("  message:              %s\n", qPrintable(floodMessage));
    std::printf("  text kept at the end: %lld bytes\n", qlonglong(kept));
    std::printf("  peak memory:          %.1f MiB (%.1f MiB before the read)   (goal < 64 MiB)\n", peakAfter,
                peakBefore);

    // 2. and 3. The line pulled while the read waits for the dump.
    double worstShare = 0;
    qint64 worstMs = 0;
    QString lossMessage;
    for (int run = 0; run < LossRuns; ++run) {
        QProcess silent;
        const QString port = startSimulator(silent, {QStringLiteral("--silent")});
        if (port.isEmpty()) {
            std::fprintf(stderr, "cannot start the simulator\n");
            return 1;
        }
        SerialComm com;
        CommandExchange exchange(com);
        ReadView view(port, clock);
        qint64 pulledAtMs = -1;
        double cpuAtPull = 0;
        QTimer::singleShot(500, &app, [&] {
            cpuAtPull = CpuSeconds();
            pulledAtMs = clock.elapsed();
            ::kill(pid_t(silent.processId()), SIGUSR1);
        });
        ReadSettings(exchange, view);
        runEventLoop(1000);
        const double cpu = CpuSeconds() - cpuAtPull;
        const qint64 wallMs = clock.elapsed() - pulledAtMs;
        stopSimulator(silent);
        if (pulledAtMs < 0 || view.shownAtMs < 0) {
            std::fprintf(stderr, "the read ended before the line was pulled: %s\n", qPrintable(view.message));
            return 1;
        }
        worstShare = std::max(worstShare, 100.0 * cpu / (double(wallMs) / 1000.0));
        worstMs = std::max(worstMs, view.shownAtMs - pulledAtMs);
        lossMessage = view.message;
    }
    std::printf("line pulled while a read waits for the reader (simulator hangs up; %d runs, worst shown)\n", LossRuns);
    std::printf("  message:              %s\n", qPrintable(lossMessage));
    std::printf("  CPU from the pull to 1 s after the message: %.2f %% of the wall time   (goal < 2 %%)\n", worstShare);
    std::printf("  pull to message:      %lld ms   (goal < 200 ms)\n", qlonglong(worstMs));
    return 0;
}
