// Writing one settings file to 32 (and 64) readers at once, each pacing at
// 9600 baud: the batch's wall time against the time one reader takes alone.
// The ports run side by side on threads of one process, so the batch should
// take hardly longer than one.

#include "bench/Measure.h"
#include "files/SettingsFile.h"
#include "sim/ReaderSimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Readers = 64;
constexpr int Batches[] = {32, 64};
constexpr int Rounds = 3;

// Wall time of one vireo-cli run in seconds; exits the bench when it fails.
double timedRun(const QString& cli, const QStringList& args)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(cli, args);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_batch: vireo-cli %s failed:\n%s%s", qPrintable(args.join(QLatin1Char(' '))),
                     process.readAllStandardOutput().constData(), process.readAllStandardError().constData());
        std::exit(1);
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString cli = qEnvironmentVariableIsEmpty("VIREO_CLI_BIN") ? QStringLiteral(VIREO_CLI_DEFAULT_BIN)
                                                                     : qEnvironmentVariable("VIREO_CLI_BIN");
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("site.cfg"));
    SettingValues data;
    data.text(Setting::FormatDefault) = "%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n";
    data.text(Setting::ArgumentsDefault) = "b0 b1 b2 b3 b4 b5 b6 b7";
    data.text(Setting::FormatEmMarine) = "EM %02X%02X%02X\\r\\n";
    data.text(Setting::ArgumentsEmMarine) = "b2 b3 b4";
    data.text(Setting::NoCard) = "No Card\\r\\n";
    data.setNumber(Setting::Network, 0);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(SettingsFileBytes(data)) < 0)
        return 1;
    file.close();

    std::vector<std::unique_ptr<ReaderSimulator>> sims;
    QStringList ports;
    for (int i = 0; i < Readers; ++i) {
        sims.push_back(std::make_unique<ReaderSimulator>());
        if (const CommandResult started = sims.back()->start(); !started.succeeded()) {
            std::fprintf(stderr, "bench_batch: %s\n", qPrintable(started.message));
            return 1;
        }
        sims.back()->setPacing(true);
        ports.append(sims.back()->portPath());
    }

    const QStringList write{QStringLiteral("write"), QStringLiteral("--config"), config};
    double one = 1e9;
    double batch[std::size(Batches)] = {1e9, 1e9};
    for (int round = 0; round < Rounds; ++round) {
        one = std::min(one, timedRun(cli, write + QStringList{ports.first()}));
        for (size_t b = 0; b < std::size(Batches); ++b)
            batch[b] = std::min(batch[b],
                                timedRun(cli, write + QStringList{QStringLiteral("--jobs"), QString::number(Batches[b])}
                                                  + ports.first(Batches[b])));
    }
    // Every write of every round was stored.
    for (int i = 0; i < Readers; ++i) {
        int expected = 0;
        for (const int size : Batches)
            expected += i < size ? Rounds : 0;
        if (sims[size_t(i)]->storeCount() != expected + (i == 0 ? Rounds : 0)) {
            std::fprintf(stderr, "bench_batch: a reader did not store every write\n");
            return 1;
        }
    }

    std::printf("write to 1 reader at 9600 baud:    %.3f s\n", one);
    for (size_t b = 0; b < std::size(Batches); ++b) {
        std::printf("write to %d readers at 9600 baud (--jobs %d):  %.3f s  ratio to one: %.2f (goal: at most 1.5)\n",
                    Batches[b], Batches[b], batch[b], batch[b] / one);
    }
    std::printf("(best of %d rounds each; load average when done: %s)\n", Rounds, qPrintable(LoadAverage()));
    return 0;
}
