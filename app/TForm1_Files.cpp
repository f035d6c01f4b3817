// "Сохранить" and "Загрузить": the window's settings as a settings file.

#include "app/TForm1.h"

#include "app/ShowMessage.h"
#include "app/WindowSettingsView.h"
#include "files/SettingsFile.h"

void TForm1::Button8Click()
{
    if (ReaderCommands.busy())
        return; // only a click from code: the button is disabled meanwhile
    WindowSettingsView view(*this);
    // A "?" in the file in place of a character would pass for the setting.
    if (const QString problem = view.UncarriedTextProblem(); !problem.isEmpty()) {
        ShowMessage(problem + QLatin1Char('\n') + QStringLiteral("Файл настроек не сохранён."), MessageKind::Warning);
        return;
    }
    const SettingValues values = view.FileValues();

    if (!SaveDialog1.Execute(this))
        return;
    QString error;
    if (!SaveSettingsFile(SaveDialog1.FileName, values, &error)) {
        ShowMessage(error, MessageKind::Critical);
        return;
    }
    NoteSettingsSaved();
}

// The whole file is checked before the first control changes: a bad file
// leaves the window exactly as it was.
void TForm1::Button9Click()
{
    if (ReaderCommands.busy())
        return; // as for Button8
    if (!OpenDialog2.Execute(this))
        return;
    SettingValues values;
    QString error;
    QStringList notes;
    if (!LoadSettingsFile(OpenDialog2.FileName, &values, &error, NetworkKey::Ignore, &notes)) {
        ShowMessage(error, MessageKind::Critical);
        return;
    }
    WindowSettingsView(*this).PutFileValues(values);
    NoteSettingsSaved();
    // A misspelt key, say, would otherwise go unseen, its setting at its default.
    if (!notes.isEmpty())
        ShowMessage(QStringLiteral("Файл настроек загружен с замечаниями:") + QLatin1Char('\n') + notes.join(u'\n'),
                    MessageKind::Warning);
}
