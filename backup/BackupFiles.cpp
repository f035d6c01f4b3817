#include "backup/BackupFiles.h"

#include "files/SafeFileName.h"
#include "files/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");

} // namespace

QString WindowBackupFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("vireo-configurator/backups"));
}

QString BackupFileName(const QString& port, const QDateTime& at)
{
    return at.toString(TimeFormat) + u'_' + SafeFileNamePart(port) + QStringLiteral(".cfg");
}

bool IsBackupFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_.+\\.cfg$"));
    return pattern.match(fileName).hasMatch();
}

CommandResult PrepareBackupFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return {};
    return {CommandResult::NotWritten,
            QCoreApplication::translate("BackupFiles", "Не удалось создать папку резервных копий «%1».")
                .arg(QDir::toNativeSeparators(folder))};
}

bool LiesIn(const QString& path, const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && QFileInfo(path).canonicalPath() == canonical;
}

Result<QString> SaveBackup(const QString& folder, const QString& port, const QDateTime& at, const SettingValues& values)
{
    if (const CommandResult prepared = PrepareBackupFolder(folder); !prepared.succeeded())
        return prepared;
    const QString name = BackupFileName(port, at);
    QString path = QDir(folder).filePath(name);
    for (int copy = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++copy)
        path = QDir(folder).filePath(name.chopped(4) + u'-' + QString::number(copy) + QStringLiteral(".cfg"));
    // The name is the program's own: a symlink put there is not followed.
    if (const CommandResult saved = SaveSettingsFile(path, values, LinkAtName::Refuse); !saved.succeeded())
        return saved;
    return path;
}

void PruneBackups(const QString& folder, int kept)
{
    QStringList backups = QDir(folder).entryList(QDir::Files, QDir::Name);
    backups.removeIf([](const QString& name) { return !IsBackupFileName(name); });
    for (qsizetype i = 0; i + kept < backups.size(); ++i)
        QFile::remove(QDir(folder).filePath(backups.at(i)));
}
