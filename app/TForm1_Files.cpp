// "Сохранить" and "Загрузить": the window's settings as a settings file.

#include "app/TForm1.h"

#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "files/SettingsFile.h"
#include "format/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TForm1::Button8Click()
{
    if (ReaderCommands.busy())
        return; // only a click from code: the button is disabled meanwhile
    SettingsFileData data;
    data.compat = CheckBox2->isChecked();
    data.repeat = CheckBox1->isChecked();
    data.wiegand = ComboBox2->currentIndex();
    data.order = ToAnsi(MaskEdit2->Text());
    data.formats = FormatStrings;
    data.arguments = ArgumentLists;
    data.noCard = ToAnsi(Edit3->text());

    if (!SaveDialog1.Execute(this))
        return;
    QString error;
    if (!SaveSettingsFile(SaveDialog1.FileName, data, &error))
        ShowMessage(error, MessageKind::Critical);
}

// The whole file is checked before the first control changes: a bad file
// leaves the window exactly as it was.
void TForm1::Button9Click()
{
    if (ReaderCommands.busy())
        return; // as for Button8
    if (!OpenDialog2.Execute(this))
        return;
    SettingsFileData data;
    QString error;
    if (!LoadSettingsFile(OpenDialog2.FileName, &data, &error)) {
        ShowMessage(error, MessageKind::Critical);
        return;
    }

    CheckBox2->setChecked(data.compat);
    CheckBox1->setChecked(data.repeat);
    ComboBox2->setCurrentIndex(data.wiegand >= 0 && data.wiegand < ComboBox2->count() ? data.wiegand : -1);
    MaskEdit2->SetText(FromAnsi(data.order));
    FormatStrings = data.formats;
    ArgumentLists = data.arguments;
    PutText(Edit3, FromAnsi(data.noCard));
    TabControl1Change();
}
