#include "cli/PortTask.h"

#include "cli/Flash.h"
#include "cli/PortLine.h"
#include "cli/SettingsPort.h"
#include "files/SettingsFile.h"

#include <QElapsedTimer>

const char* const InterruptedMessage = "interrupted";
const char* const InterruptedEarlyMessage = "interrupted before it started";

Outcome OutcomeOf(const CommandResult& result)
{
    switch (result.end) {
    case CommandResult::Done:
        return Outcome::Ok;
    case CommandResult::Refused:
    case CommandResult::NotLoaded: // bad input, as a refusal
        return Outcome::Refused;
    case CommandResult::Failed:
    case CommandResult::NotOpened:
    case CommandResult::NoAnswer:
    case CommandResult::NotAcknowledged:
    case CommandResult::Unconfirmed:
    case CommandResult::PortLost:
    case CommandResult::Aborted:
    case CommandResult::NotWritten:
        break;
    }
    return Outcome::Failed;
}

namespace {

PortResult readPort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    SettingValues data;
    const CommandResult read = ReadReaderSettingsForFile(portLine.exchange, line.deviceNames.at(size_t(index)), &data);
    PortResult result = EndedWith(OutcomeOf(read), read.message);
    if (result.outcome != Outcome::Ok)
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
        result = EndedWith(OutcomeOf(saved), saved.message);
    return result;
}

// Reads the reader on port `index` and compares it with the settings of
// `line`. The reading starts from nothing: a setting the reader does not
// give counts as differing.
CommandResult readAndCompare(const ReaderCommandLine& line, int index, PortLine& portLine,
                             QList<SettingDifference>* differences)
{
    ReaderSettingsRead reader;
    const CommandResult read = ReadReaderSettings(portLine.exchange, line.deviceNames.at(size_t(index)), &reader);
    if (read.succeeded())
        *differences = CompareWithReader(line.settings, reader);
    return read;
}

PortResult writePort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    const QByteArray& deviceName = line.deviceNames.at(size_t(index));
    const CommandResult written = WriteReaderSettings(portLine.exchange, deviceName, line.settings);
    PortResult result = EndedWith(OutcomeOf(written), written.message);
    if (result.outcome != Outcome::Ok || !line.verify)
        return result;
    if (portLine.interrupted()) // stored, but not verified
        return EndedWith(Outcome::Interrupted, QString::fromUtf8(InterruptedMessage));

    QList<SettingDifference> differences;
    const CommandResult read = readAndCompare(line, index, portLine, &differences);
    if (!read.succeeded())
        return EndedWith(Outcome::Failed, VerifyFailedMessage(read.message));
    if (!differences.isEmpty())
        return EndedWith(Outcome::Failed, VerifyDifferenceMessage(differences));
    return result;
}

PortResult diffPort(const ReaderCommandLine& line, int index, PortLine& portLine)
{
    PortResult result;
    const CommandResult read = readAndCompare(line, index, portLine, &result.differences);
    if (!read.succeeded())
        return EndedWith(OutcomeOf(read), read.message);
    result.outcome = result.differences.isEmpty() ? Outcome::Ok : Outcome::Differs;
    result.message = DiffMessage(result.differences);
    return result;
}

PortResult flashPort(const ReaderCommandLine& line, int index, PortLine& portLine,
                     const std::function<void(int, int)>& progress)
{
    const CommandResult flashed =
        FlashReader(portLine.exchange, line.image, line.deviceNames.at(size_t(index)), progress);
    return EndedWith(OutcomeOf(flashed), flashed.message);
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
    if (portLine.interrupted() && (result.outcome == Outcome::Failed || result.outcome == Outcome::Refused))
        result = EndedWith(Outcome::Interrupted, QString::fromUtf8(InterruptedMessage));
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}
