#include "runner/Flash.h"

#include "backup/ReaderBackup.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"

#include <QCoreApplication>
#include <QDateTime>

CommandResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                          const std::function<void(int done, int total)>& onProgress)
{
    const CommandResult entered = EnterBootLoader(exchange, portName);
    if (!entered.succeeded())
        return entered;

    FirmwareProgress progress;
    progress.blockSent = onProgress;
    return SendFirmware(exchange, image, progress);
}

CommandResult FlashReaderWithBackup(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                                    const QString& port, const QString& folder, bool restore,
                                    const std::function<void(int done, int total)>& onProgress, QString* backupFile)
{
    const ReaderBackup backup = BackUpReader(exchange, portName, port, folder, QDateTime::currentDateTime());
    switch (backup.state) {
    case ReaderBackup::State::Failed:
        return backup.result;
    case ReaderBackup::State::NotSaved:
        return {backup.result.end, backup.result.message + u'\n'
                                       + QCoreApplication::translate(
                                           "Flash", "Прошивка не загружена: резервная копия настроек не сохранена.")};
    case ReaderBackup::State::Made:
        *backupFile = backup.file;
        if (const QString problem = backup.restoreProblem(); restore && !problem.isEmpty())
            return {CommandResult::Failed,
                    backup.line() + u'\n'
                        + QCoreApplication::translate(
                              "Flash",
                              "Прошивка не загружена: настройки из резервной копии не записать обратно в "
                              "считыватель: %1")
                              .arg(problem)};
        break;
    case ReaderBackup::State::NotAnswered:
        break;
    }

    const CommandResult flashed = backup.after(FlashReader(exchange, image, portName, onProgress));
    const QString& message = flashed.message;
    if (!flashed.succeeded() || !restore)
        return flashed;
    if (backup.state != ReaderBackup::State::Made)
        return {CommandResult::Failed,
                message + u'\n'
                    + QCoreApplication::translate("Flash", "Настройки не восстановлены: резервной копии нет.")};
    const CommandResult restored = RestoreBackup(exchange, portName, backup.values);
    if (restored.end == CommandResult::Aborted)
        return restored;
    return {restored.end, message + u'\n' + restored.message};
}
