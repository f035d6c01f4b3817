#include "cli/PortTask.h"

#include "cli/ExitStatus.h"
#include "cli/Flash.h"
#include "cli/PortLine.h"
#include "files/SettingsFile.h"
#include "settings/SettingsPort.h"

#include <QElapsedTimer>

const char* const InterruptedMessage = "interrupted";
const char* const InterruptedEarlyMessage = "interrupted before it started";

Outcome OutcomeOf(const PortResult& result)
{
    switch (result.ended.end) {
    case CommandResult::Done:
        return result.differences.isEmpty() ? Outcome::Ok : Outcome::Differs;
    case CommandResult::Refused:
    case CommandResult::NotLoaded:
        return Outcome::Refused;
    case CommandResult::Aborted:
        return Outcome::Interrupted;
    case CommandResult::Failed:
    case CommandResult::NotOpened:
    case CommandResult::NoAnswer:
    case CommandResult::NotAcknowledged:
    case CommandResult::Unconfirmed:
    case CommandResult::PortLost:
    case CommandResult::NotWritten:
        break;
    }
    return Outcome::Failed;
}

int PortExitStatus(const PortResult& result)
{
    return OutcomeOf(result) == Outcome::Differs ? DiffersExitStatus : ExitStatusOf(result.ended.end);
}

namespace {

PortResult interrupted()
{
    return EndedWith({CommandResult::Aborted, QString::fromUtf8(InterruptedMessage)});
}

PortResult readPort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    SettingValues data;
    const CommandResult read = ReadReaderSettingsForFile(portLine.exchange, line.deviceNames.at(size_t(index)), &data);
    PortResult result = EndedWith(read);
    if (!read.succeeded())
        return result;
    result.file = line.batch ? line.outputFiles.at(index) : line.outputFile;
    if (result.file.isEmpty()) {
        result.fileBytes = SettingsFileBytes(data);
        return result;
    }
    // The batch's files are named after their ports, not by the user: a
    // symlink under such a name is never followed.
    const CommandResult saved =
        SaveSettingsFile(result.file, data, line.batch ? LinkAtName::Refuse : LinkAtName::Follow);
    if (!saved.succeeded())
        result = EndedWith(saved);
    return result;
}

PortResult writePort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    const QByteArray& deviceName = line.deviceNames.at(size_t(index));
    const CommandResult written = WriteReaderSettings(portLine.exchange, deviceName, line.settings);
    if (!written.succeeded() || !line.verify)
        return EndedWith(written);
    if (portLine.interrupted()) // stored, but not verified
        return interrupted();
    const CommandResult verified = VerifyReaderSettings(portLine.exchange, deviceName, line.settings);
    return EndedWith(verified.succeeded() ? written : verified);
}

PortResult diffPort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    PortResult result;
    const CommandResult read = CompareReaderSettings(portLine.exchange, line.deviceNames.at(size_t(index)),
                                                     line.settings, &result.differences);
    if (!read.succeeded())
        return EndedWith(read);
    result.ended = {CommandResult::Done, DiffMessage(result.differences)};
    return result;
}

PortResult flashPort(const ReaderCommandLine& line, int index, PortLine& portLine,
                     const std::function<void(int, int)>& progress)
{
    const QByteArray& deviceName = line.deviceNames.at(size_t(index));
    if (line.backupFolder.isEmpty())
        return EndedWith(FlashReader(portLine.exchange, line.image, deviceName, progress));
    PortResult result;
    result.ended = FlashReaderWithBackup(portLine.exchange, line.image, deviceName, line.ports.at(index),
                                         line.backupFolder, line.restore, progress, &result.backupFile);
    return result;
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
    case Command::Diff:
        result = diffPort(line, index, portLine);
        break;
    case Command::Flash:
        result = flashPort(line, index, portLine, progress);
        break;
    }
    // What failed because of the stop counts as interrupted; a port that
    // had come to its end keeps its outcome.
    if (portLine.interrupted() && !result.ended.succeeded())
        result = interrupted();
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}
