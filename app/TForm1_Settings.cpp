// Reading the reader's settings into the window ("Прочитать") and writing
// the window's settings to the reader ("Записать"): the commands live in
// settings/, the window's controls as their view in app/WindowSettingsView.

#include "app/TForm1.h"

#include "app/ReaderCommandRun.h"
#include "app/WindowSettingsView.h"
#include "settings/SettingsCommands.h"

void TForm1::Button3Click()
{
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Read);
    WindowSettingsView view(*this);
    if (ReadSettings(*Exchange, view).succeeded())
        NoteSettingsSaved();
}

void TForm1::Button4Click()
{
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Write);
    WindowSettingsView view(*this);
    if (WriteSettings(*Exchange, view).succeeded())
        NoteSettingsSaved();
}
