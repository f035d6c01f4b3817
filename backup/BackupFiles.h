#pragma once
// The backups of a reader's settings, made before a firmware upload: settings
// files (files/SettingsFile.h, with the network mode) named after the moment
// and the port, "2027-01-04_21-29-15_ttyUSB0.cfg", so that a folder lists
// them oldest first.

#include "link/Result.h"
#include "settings/SettingValues.h"

#include <QDateTime>
#include <QString>

// The window's backups: "vireo-configurator/backups" in the user's data
// folder (QStandardPaths::GenericDataLocation: ~/.local/share on Linux,
// AppData\Local on Windows).
QString WindowBackupFolder();
// How many backups the window keeps there.
constexpr int WindowBackupsKept = 50;

// The name of a backup of the reader on `port`, made at `at` (local time):
// the date, the time and the port's name made safe (files/SafeFileName.h).
QString BackupFileName(const QString& port, const QDateTime& at);
// Whether `fileName` is the name of a backup.
bool IsBackupFileName(const QString& fileName);

// Makes `folder` (with its parents) when missing: NotWritten, naming it,
// when it cannot be made.
CommandResult PrepareBackupFolder(const QString& folder);

// Whether `path` names a file in `folder` (the backups' folder), however
// either is written.
bool LiesIn(const QString& path, const QString& folder);

// Saves `values` whole or not at all as a new backup in `folder`, which is
// made when missing (PrepareBackupFolder): under BackupFileName, or with
// "-2", "-3", ... before ".cfg" when a file of that name is there already.
// The backup's path, or NotWritten with a message that names the file (or
// the folder) and the reason.
Result<QString> SaveBackup(const QString& folder, const QString& port, const QDateTime& at,
                           const SettingValues& values);

// Removes the oldest backups in `folder` beyond the newest `kept`. Other
// files there are left alone.
void PruneBackups(const QString& folder, int kept);
