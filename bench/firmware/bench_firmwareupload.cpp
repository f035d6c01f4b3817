// Upload of a 64 KiB firmware image to the simulated reader pacing at 9600
// baud, run as a process of its own. Prints:
//  - wall time of the transfer divided by what the line needs for it (every
//    frame byte and every answer byte at 10 bits / 9600 baud); goal <= 1.05;
//  - the configurator's CPU time during the transfer as a share of its wall
//    time; goal < 5 %.

#include "bench/Measure.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"
#include "firmware/Slip.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr double SecondsPerByte = 10.0 / 9600.0;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);

    // 64 KiB: a payload of 250 whole blocks and a 32-byte tail, then the trailer.
    constexpr int FileSize = 64 * 1024;
    QByteArray image(FileSize - 4, '\0');
    QRandomGenerator random(1055);
    for (char& byte : image)
        byte = char(random.bounded(256));
    QByteArray trailer(4, '\0');
    qToLittleEndian<quint32>(quint32(FileSize), trailer.data());
    image += trailer;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rom"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    const Result<FirmwareImage> firmware = FirmwareImage::load(path);
    if (!firmware.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(firmware.failure().message));
        return 1;
    }

    // What the line has to carry: the greeting, every frame, and the answers.
    qint64 lineBytes = SlipFrame("PROG").size() + qsizetype(sizeof "ASK106 000\r\n" - 1);
    int frames = 0;
    for (qsizetype at = 0; at < image.size() - 4; at += FirmwareImage::BlockSize, ++frames)
        lineBytes +=
            SlipFrame(QByteArrayView(image).sliced(at, qMin<qsizetype>(FirmwareImage::BlockSize, image.size() - at)))
                .size()
            + 2;
    const double bound = double(lineBytes) * SecondsPerByte;

    QString simBin = qEnvironmentVariable("VIREO_SIM_BIN");
    if (simBin.isEmpty())
        simBin = QStringLiteral(VIREO_SIM_DEFAULT_BIN);
    QProcess sim;
    sim.start(simBin, {QStringLiteral("--pace"), QStringLiteral("--stdin-quit")});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(simBin));
        return 1;
    }
    const QByteArray port = sim.readLine().trimmed();

    SerialComm com;
    CommandExchange exchange(com);
    if (const CommandResult entered = EnterBootLoader(exchange, port); !entered.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(entered.message));
        return 1;
    }

    QElapsedTimer wall;
    const double cpuBefore = CpuSeconds();
    wall.start();
    const CommandResult outcome = SendFirmware(exchange, *firmware);
    const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpuBefore;

    sim.closeWriteChannel();
    sim.waitForFinished(5000);

    std::printf("firmware upload, 64 KiB image, simulator pacing at 9600 baud (separate process)\n");
    std::printf("  outcome:            %s\n", qPrintable(outcome.message));
    std::printf("  frames:             %d (+ greeting), %lld bytes on the line incl. answers\n", frames,
                static_cast<long long>(lineBytes));
    std::printf("  line-rate bound:    %.3f s\n", bound);
    std::printf("  wall time:          %.3f s (includes the closing 100 ms pause)\n", wallSeconds);
    std::printf("  wall / bound:       %.4f   (goal <= 1.05)\n", wallSeconds / bound);
    std::printf("  CPU time:           %.3f s = %.2f %% of wall time   (goal < 5 %%)\n", cpu,
                100.0 * cpu / wallSeconds);
    return outcome.succeeded() ? 0 : 1;
}
