#include "runner/PortTask.h"

#include "files/SettingsFile.h"
#include "link/CommandExchange.h"
#include "runner/Flash.h"
#include "runner/PortLine.h"
#include "runner/SettingsPort.h"

#include <QElapsedTimer>

const char* const InterruptedMessage = "interrupted";
const char* const InterruptedEarlyMessage = "interrupted before it started";

namespace {

PortResult interrupted()
{
    return EndedWith({CommandResult::Aborted, QString::fromUtf8(InterruptedMessage)});
}

// Lets `ms` pass on the line, sending nothing and awaiting nothing; false
// when the line's interrupt ended the wait.
bool waitQuietly(CommandExchange& exchange, int ms)
{
    return exchange.SendWait({}, {}, ms) != WaitEnd::Aborted;
}

void tellStep(const PortProgress& progress, PortStep step)
{
    if (progress.stepStarted)
        progress.stepStarted(step);
}

PortResult readPort(const PortTask& task, PortLine& portLine)
{
    SettingValues data;
    const CommandResult read = ReadReaderSettingsForFile(portLine.exchange, task.deviceName, &data);
    PortResult result = EndedWith(read);
    if (!read.succeeded())
        return result;
    result.file = task.outputFile;
    if (result.file.isEmpty()) {
        result.fileBytes = SettingsFileBytes(data);
        return result;
    }
    const CommandResult saved = SaveSettingsFile(result.file, data, task.outputLinks);
    if (!saved.succeeded())
        result = EndedWith(saved);
    return result;
}

// Reads the reader and compares it with the task's settings. The reading
// starts from nothing: a setting the reader does not give counts as
// differing.
CommandResult readAndCompare(const PortTask& task, PortLine& portLine, PortResult* result)
{
    ReaderSettingsRead reader;
    const CommandResult read = ReadReaderSettings(portLine.exchange, task.deviceName, &reader);
    if (read.succeeded()) {
        result->differences = CompareWithReader(*task.settings, reader);
        result->version = reader.version;
    }
    return read;
}

PortResult flashPort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    tellStep(progress, PortStep::Uploading);
    return EndedWith(FlashReader(portLine.exchange, *task.image, task.deviceName, progress.blockSent));
}

PortResult writePort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    if (task.image) {
        const PortResult uploaded = flashPort(task, portLine, progress);
        if (!uploaded.ended.succeeded())
            return uploaded;
        tellStep(progress, PortStep::Restarting);
        if (!waitQuietly(portLine.exchange, FirmwareRestartMs))
            return interrupted();
    }
    tellStep(progress, PortStep::Writing);
    const CommandResult written = WriteReaderSettings(portLine.exchange, task.deviceName, *task.settings);
    if (!written.succeeded() || !task.verify)
        return EndedWith(written);
    if (portLine.interrupted()) // stored, but not verified
        return interrupted();

    tellStep(progress, PortStep::Checking);
    PortResult result;
    const CommandResult read = readAndCompare(task, portLine, &result);
    if (!read.succeeded())
        result.ended = {CommandResult::Failed, VerifyFailedMessage(read.message)};
    else if (!result.differences.isEmpty())
        result.ended = {CommandResult::Failed, VerifyDifferenceMessage(result.differences)};
    else
        result.ended = written;
    return result;
}

PortResult diffPort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    tellStep(progress, PortStep::Reading);
    PortResult result;
    const CommandResult read = readAndCompare(task, portLine, &result);
    if (!read.succeeded())
        return EndedWith(read);
    result.ended = {CommandResult::Done, DiffMessage(result.differences)};
    return result;
}

} // namespace

PortResult RunPortTask(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    QElapsedTimer clock;
    clock.start();
    PortResult result;
    switch (task.command) {
    case Command::Read:
        tellStep(progress, PortStep::Reading);
        result = readPort(task, portLine);
        break;
    case Command::Write:
        result = writePort(task, portLine, progress);
        break;
    case Command::Diff:
        result = diffPort(task, portLine, progress);
        break;
    case Command::Flash:
        result = flashPort(task, portLine, progress);
        break;
    }
    // What failed because of the stop counts as interrupted; a port that
    // had come to its end keeps its outcome.
    if (portLine.interrupted() && !result.ended.succeeded())
        result = interrupted();
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}
