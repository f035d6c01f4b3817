#pragma once
// Making a backup of the reader's settings before a firmware upload, and
// writing it back after the upload, for the window's "Прошивка" and
// `vireo-cli flash --backup`. Both run on the exchange's thread and open
// and close the port themselves (settings/SettingsPort.h).

#include "link/CommandResult.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class CommandExchange;

struct ReaderBackup
{
    enum class State {
        Made,        // saved as `file`
        NotAnswered, // the reader sent no settings, or not all: the upload goes on without a backup
        NotSaved,    // read, but the file could not be written (`result`)
        Failed,      // the port could not be opened or went away, or the exchange was aborted (`result`)
    };
    State state = State::Failed;
    QString file;
    SettingValues values; // Made: what the file holds
    CommandResult result; // NotSaved, Failed: why
    QString note;         // NotAnswered: why, in a sentence for the installer

    // The line the upload's message ends with: where the backup is (Made),
    // or why there is none (NotAnswered, NotSaved); empty for Failed.
    QString line() const;
    // The upload's result with line() under its message.
    CommandResult after(const CommandResult& upload) const;
    // Made: why no write could give the backup back (a reader's text cut
    // short): a restore would fail only after the upload, the reader's
    // settings gone. Empty when one can.
    QString restoreProblem() const;
};

// Reads the settings of the reader on the device `portName` (the dump
// request, as "Прочитать" sends it) and, when it sent every one of them,
// saves them as a backup in `folder` (SaveBackup), named after `port` and
// `at`.
ReaderBackup BackUpReader(CommandExchange& exchange, const QByteArray& portName, const QString& port,
                          const QString& folder, const QDateTime& at);

// Writes `values` (a backup's) back to the reader on `portName` after an
// upload and checks them by reading back. The reader restarts into its new
// firmware some time after the upload: the dump request is sent until the
// reader answers it (AwaitReaderAfterUpload), then every setting is written
// and stored as "Записать" does (settings/SettingsCommands.h) and read back
// (VerifyReaderSettings). Done with RestoredMessage; else the failure, its
// message after "Настройки из резервной копии не восстановлены: ".
CommandResult RestoreBackup(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values);

QString RestoredMessage(); // "Настройки из резервной копии записаны и проверены."
// "Резервная копия настроек сохранена в файл «FILE»."
QString BackupSavedMessage(const QString& file);
