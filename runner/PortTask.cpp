#include "runner/PortTask.h"

#include "backup/ReaderBackup.h"
#include "files/SettingsFile.h"
#include "runner/Flash.h"
#include "runner/PortLine.h"
#include "settings/SettingsPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>

const char* const InterruptedMessage = "interrupted";
const char* const InterruptedEarlyMessage = "interrupted before it started";

namespace {

PortResult interrupted()
{
    return EndedWith({CommandResult::Aborted, QString::fromUtf8(InterruptedMessage)});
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

PortResult flashPort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    tellStep(progress, PortStep::Uploading);
    if (task.backupFolder.isEmpty())
        return EndedWith(FlashReader(portLine.exchange, *task.image, task.deviceName, progress.blockSent));
    PortResult result;
    result.ended = FlashReaderWithBackup(portLine.exchange, *task.image, task.deviceName, task.port, task.backupFolder,
                                         task.restore, progress.blockSent, &result.backupFile);
    return result;
}

PortResult writePort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    if (task.image) {
        const PortResult uploaded = flashPort(task, portLine, progress);
        if (!uploaded.ended.succeeded())
            return uploaded;
        tellStep(progress, PortStep::Restarting);
        const CommandResult answered = AwaitReaderAfterUpload(portLine.exchange, task.deviceName);
        if (answered.end == CommandResult::NoAnswer)
            return EndedWith(
                {CommandResult::NoAnswer,
                 QCoreApplication::translate(
                     "PortTask", "Считыватель не ответил после загрузки прошивки: настройки не записаны.")});
        if (!answered.succeeded())
            return EndedWith(answered);
    }
    tellStep(progress, PortStep::Writing);
    const CommandResult written = WriteReaderSettings(portLine.exchange, task.deviceName, *task.settings);
    if (!written.succeeded() || !task.verify)
        return EndedWith(written);
    if (portLine.interrupted()) // stored, but not verified
        return interrupted();

    tellStep(progress, PortStep::Checking);
    ReadBack found;
    const CommandResult verified =
        VerifyReaderSettings(portLine.exchange, task.deviceName, *task.settings, EverySetting, &found);
    PortResult result = EndedWith(verified.succeeded() ? written : verified);
    result.differences = found.differences;
    result.version = found.version;
    return result;
}

PortResult diffPort(const PortTask& task, PortLine& portLine, const PortProgress& progress)
{
    tellStep(progress, PortStep::Reading);
    PortResult result;
    const CommandResult read =
        CompareReaderSettings(portLine.exchange, task.deviceName, *task.settings, &result.differences);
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
    // had come to its end keeps its outcome. A backup saved before the stop
    // is there all the same, and is what the reader's settings come back
    // from: it is named.
    if (portLine.interrupted() && !result.ended.succeeded()) {
        const QString backupFile = result.backupFile;
        result = interrupted();
        result.backupFile = backupFile;
        if (!backupFile.isEmpty())
            result.ended.message += u'\n' + BackupSavedMessage(backupFile);
    }
    result.seconds = double(clock.nsecsElapsed()) / 1e9;
    return result;
}
