// "Сохранить" and "Загрузить": the window's settings as a settings file.

#include "app/TForm1.h"

#include "app/ShowMessage.h"
#include "app/WindowSettingsView.h"
#include "backup/BackupFiles.h"
#include "files/SettingsFile.h"

void TForm1::Button8Click()
{
    if (ReaderCommands.busy())
        return; // only a click from code: the button is disabled meanwhile
    WindowSettingsView view(*this);
    // A "?" in the file in place of a character would pass for the setting.
    if (const QString problem = view.UncarriedTextProblem(); !problem.isEmpty()) {
        ShowMessage({CommandResult::Refused, problem + QLatin1Char('\n') + tr("Файл настроек не сохранён.")});
        return;
    }
    const SettingValues values = view.FileValues();

    if (!SaveDialog1.Execute(this))
        return;
    if (const CommandResult saved = SaveSettingsFile(SaveDialog1.FileName, values); !saved.succeeded()) {
        ShowMessage(saved);
        return;
    }
    lastSettingsFile_ = SaveDialog1.FileName;
    NoteSettingsSaved();
}

// The whole file is checked before the first control changes: a bad file
// leaves the window exactly as it was.
void TForm1::Button9Click()
{
    if (ReaderCommands.busy())
        return; // as for Button8
    // A backup is looked for where it was made.
    const QString backups = WindowBackupFolder();
    OpenDialog2.InitialDir = LiesIn(lastSettingsFile_, backups) ? backups : QString();
    if (!OpenDialog2.Execute(this))
        return;
    const Result<SettingsFileContent> loaded = LoadSettingsFile(OpenDialog2.FileName, NetworkKey::Ignore);
    if (!loaded.succeeded()) {
        ShowMessage(loaded.failure());
        return;
    }
    WindowSettingsView(*this).PutFileValues(loaded->values);
    lastSettingsFile_ = OpenDialog2.FileName;
    NoteSettingsSaved();
    // A misspelt key, say, would otherwise go unseen, its setting at its default.
    if (!loaded->notes.isEmpty())
        ShowMessage(tr("Файл настроек загружен с замечаниями:") + QLatin1Char('\n') + loaded->notes.join(u'\n'),
                    MessageKind::Warning);
}
