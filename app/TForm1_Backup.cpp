// The backup of the reader's settings before a firmware upload, in the
// window's backups folder (the newest WindowBackupsKept kept), and the
// offer to write it back after the upload; "Открыть папку резервных копий".

#include "app/TForm1.h"

#include "app/AskQuestion.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "backup/BackupFiles.h"
#include "backup/ReaderBackup.h"
#include "format/CodePage.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool TForm1::backUpBeforeUpload(const QByteArray& portName, ReaderBackup* backup)
{
    const QString folder = WindowBackupFolder();
    *backup = BackUpReader(*Exchange, portName, FromAnsi(portName), folder, QDateTime::currentDateTime());
    switch (backup->state) {
    case ReaderBackup::State::Made:
        PruneBackups(folder, WindowBackupsKept);
        lastSettingsFile_ = backup->file;
        return mayUploadWithoutRestore(*backup);
    case ReaderBackup::State::NotAnswered:
        return true; // already in its boot loader, say: the upload brings it back
    case ReaderBackup::State::Failed:
        ShowMessage(backup->result); // the upload could not have reached the reader either
        return false;
    case ReaderBackup::State::NotSaved:
        break;
    }
    // The installer asked for a backup and gets none: theirs to say whether
    // the upload goes on -- not by a reflex Enter.
    constexpr int Upload = 0;
    constexpr int Cancel = 1;
    return AskChoice(this,
                     backup->result.message + QStringLiteral("\n\n")
                         + tr("Резервная копия настроек не сохранена. Загрузить прошивку без неё?"),
                     {tr("Загрузить без копии"), tr("Отмена")}, Cancel, nullptr, Cancel)
           == Upload;
}

bool TForm1::mayUploadWithoutRestore(const ReaderBackup& backup)
{
    const QString problem = backup.restoreProblem();
    if (problem.isEmpty())
        return true;
    constexpr int Upload = 0;
    constexpr int Cancel = 1;
    return AskChoice(this,
                     backup.line() + QStringLiteral("\n")
                         + tr("Записать её обратно в считыватель после загрузки не получится: %1\n\n"
                              "Загрузить прошивку? Настройки тогда придётся ввести заново.")
                               .arg(problem),
                     {tr("Загрузить"), tr("Отмена")}, Cancel, nullptr, Cancel)
           == Upload;
}

void TForm1::offerRestore(const QByteArray& portName, const ReaderBackup& backup)
{
    if (!backup.restoreProblem().isEmpty())
        return; // said before the upload

    constexpr int Write = 0;
    constexpr int Skip = 1;
    const QString question =
        tr("Записать в считыватель настройки из резервной копии, сделанной перед загрузкой прошивки?\n\n"
           "Файл: %1\n\n"
           "Считыватель сейчас перезапускается в новую прошивку: запись подождёт, пока он ответит (до 15 с), "
           "затем настройки будут записаны, сохранены и проверены чтением.")
            .arg(QDir::toNativeSeparators(backup.file));
    if (AskChoice(this, question, {tr("Записать"), tr("Не записывать")}, Skip) != Write)
        return;
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Write);
    ShowMessage(RestoreBackup(*Exchange, portName, backup.values));
}

void TForm1::OpenBackupsActionClick()
{
    const QString folder = WindowBackupFolder();
    if (const CommandResult prepared = PrepareBackupFolder(folder); !prepared.succeeded()) {
        ShowMessage(prepared);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowMessage(tr("Не удалось открыть папку резервных копий «%1».").arg(QDir::toNativeSeparators(folder)),
                    MessageKind::Warning);
}
