#include "backup/ReaderBackup.h"

#include "backup/BackupFiles.h"
#include "settings/SettingsPort.h"
#include "settings/VerifySettings.h"

#include <QCoreApplication>
#include <QDir>

namespace {

CommandResult notRestored(const CommandResult& failure)
{
    return {failure.end,
            QCoreApplication::translate("ReaderBackup", "Настройки из резервной копии не восстановлены: %1")
                .arg(failure.message)};
}

} // namespace

QString ReaderBackup::line() const
{
    switch (state) {
    case State::Made:
        return BackupSavedMessage(file);
    case State::NotAnswered:
        return note;
    case State::NotSaved:
        return result.message;
    case State::Failed:
        break;
    }
    return {};
}

CommandResult ReaderBackup::after(const CommandResult& upload) const
{
    const QString below = line();
    if (below.isEmpty() || !upload.shown())
        return upload;
    return {upload.end, upload.message + u'\n' + below};
}

QString ReaderBackup::restoreProblem() const
{
    return state == State::Made ? SettingsWriteProblem(values) : QString();
}

ReaderBackup BackUpReader(CommandExchange& exchange, const QByteArray& portName, const QString& port,
                          const QString& folder, const QDateTime& at)
{
    ReaderBackup backup;
    ReaderSettingsRead read;
    const CommandResult result = ReadReaderSettings(exchange, portName, &read);
    if (!result.succeeded()) {
        if (result.end != CommandResult::NoAnswer) {
            backup.result = result;
            return backup;
        }
        // Already in its boot loader, say: it is flashed all the same.
        backup.state = ReaderBackup::State::NotAnswered;
        backup.note = QCoreApplication::translate(
            "ReaderBackup",
            "Резервная копия настроек не сделана: считыватель не прислал свои настройки (возможно, "
            "он уже в загрузчике).");
        return backup;
    }
    // Defaults in place of what the reader did not send would pass for its
    // settings, and a restore would write them.
    if (!read.gaps.complete()) {
        backup.state = ReaderBackup::State::NotAnswered;
        backup.note = QCoreApplication::translate(
                          "ReaderBackup", "Резервная копия настроек не сделана: считыватель прислал не все настройки.")
                      + u'\n' + read.gaps.text();
        return backup;
    }
    const Result<QString> saved = SaveBackup(folder, port, at, read.values);
    if (!saved.succeeded()) {
        backup.state = ReaderBackup::State::NotSaved;
        backup.result = saved.failure();
        return backup;
    }
    backup.state = ReaderBackup::State::Made;
    backup.file = *saved;
    backup.values = read.values;
    return backup;
}

QString BackupSavedMessage(const QString& file)
{
    return QCoreApplication::translate("ReaderBackup", "Резервная копия настроек сохранена в файл «%1».")
        .arg(QDir::toNativeSeparators(file));
}

QString RestoredMessage()
{
    return QCoreApplication::translate("ReaderBackup", "Настройки из резервной копии записаны и проверены.");
}

CommandResult RestoreBackup(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values)
{
    const CommandResult answered = AwaitReaderAfterUpload(exchange, portName);
    if (answered.end == CommandResult::NoAnswer)
        return notRestored(
            {CommandResult::NoAnswer,
             QCoreApplication::translate("ReaderBackup", "считыватель не ответил после загрузки прошивки.")});
    if (!answered.succeeded())
        return answered.end == CommandResult::Aborted ? answered : notRestored(answered);

    const CommandResult written = WriteReaderSettings(exchange, portName, values);
    if (!written.succeeded())
        return written.end == CommandResult::Aborted ? written : notRestored(written);
    const CommandResult verified = VerifyReaderSettings(exchange, portName, values);
    if (!verified.succeeded())
        return notRestored(verified);
    return {CommandResult::Done, RestoredMessage()};
}
