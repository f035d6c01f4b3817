// "Сохранить" and "Загрузить": the window's settings as a settings file.

#include "app/TForm1.h"

#include "app/ShowMessage.h"
#include "app/WindowSettingsView.h"
#include "files/SettingsFile.h"

void TForm1::Button8Click()
{
    if (ReaderCommands.busy())
        return; // only a click from code: the button is disabled meanwhile
    const SettingValues values = WindowSettingsView(*this).FileValues();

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
    if (!LoadSettingsFile(OpenDialog2.FileName, &values, &error)) {
        ShowMessage(error, MessageKind::Critical);
        return;
    }
    WindowSettingsView(*this).PutFileValues(values);
    NoteSettingsSaved();
}
