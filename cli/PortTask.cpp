#include "cli/PortTask.h"

#include "cli/Flash.h"
#include "cli/PortLine.h"
#include "cli/SettingsPort.h"
#include "cli/VerifySettings.h"

#include <QElapsedTimer>

const char* const InterruptedMessage = "interrupted";
const char* const InterruptedEarlyMessage = "interrupted before it started";

namespace {

Outcome outcomeOf(int exitStatus)
{
    return exitStatus == 0 ? Outcome::Ok : exitStatus == 2 ? Outcome::Refused : Outcome::Failed;
}

PortResult readPort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    SettingsFileData data;
    const SettingsPortResult read = ReadReaderSettings(portLine.exchange, line.deviceNames.at(size_t(index)), &data);
    PortResult result = EndedWith(outcomeOf(read.exitStatus), read.message);
    if (result.outcome != Outcome::Ok)
        return result;
    result.file = line.batch ? line.outputFiles.at(index) : line.outputFile;
    if (result.file.isEmpty()) {
        result.fileBytes = SettingsFileBytes(data);
        return result;
    }
    QString error;
    if (!SaveSettingsFile(result.file, data, &error))
        result = EndedWith(Outcome::Failed, error);
    return result;
}

PortResult writePort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    const QByteArray& deviceName = line.deviceNames.at(size_t(index));
    const SettingsPortResult written = WriteReaderSettings(portLine.exchange, deviceName, line.settings);
    PortResult result = EndedWith(outcomeOf(written.exitStatus), written.message);
    if (result.outcome != Outcome::Ok || !line.verify)
        return result;
    if (portLine.interrupted()) // stored, but not verified
        return EndedWith(Outcome::Interrupted, QString::fromUtf8(InterruptedMessage));

    // The read-back starts from nothing, so a setting the reader does not
    // give back counts as differing.
    SettingsFileData readBack;
    const SettingsPortResult read = ReadReaderSettings(portLine.exchange, deviceName, &readBack);
    if (read.exitStatus != 0)
        return EndedWith(Outcome::Failed, VerifyFailedMessage(read.message));
    const QList<Setting> differing = DifferingSettings(line.settings, readBack);
    if (!differing.isEmpty())
        return EndedWith(Outcome::Failed, DifferenceMessage(differing));
    return result;
}

PortResult flashPort(const ReaderCommandLine& line, int index, PortLine& portLine,
                     const std::function<void(int, int)>& progress)
{
    const FlashResult flashed =
        FlashReader(portLine.exchange, line.image, line.deviceNames.at(size_t(index)), progress);
    return EndedWith(outcomeOf(flashed.exitStatus), flashed.message);
}

} // namespace

PortResult RunPortTask(const ReaderCommandLine& line, int index, PortLine& portLine,
                       const std::function<void(int done, int total)>& progress)
{
    QElapsedTimer clock;
    clock.start();
    PortResult result;
    switch (line.command) {
    case Command::Read:
        result = readPort(line, index, portLine);
        break;
    case Command::Write:
        result = writePort(line, index, portLine);
        break;
    case Command::Flash:
        result = flashPort(line, index, portLine, progress);
        break;
    }
    if (portLine.interrupted() && result.outcome != Outcome::Ok)
        result = EndedWith(Outcome::Interrupted, QString::fromUtf8(InterruptedMessage));
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}
