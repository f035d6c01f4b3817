// Reading the reader's settings into the window ("Прочитать") and writing
// the window's settings to the reader ("Записать"): the commands live in
// settings/; here the window's controls are adapted to them.

#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "format/CodePage.h"
#include "link/PortName.h"
#include "settings/SettingsCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class WindowSettingsView : public SettingsView
{
public:
    explicit WindowSettingsView(TForm1& form) : f(form) {}

    std::optional<QByteArray> PortName() override
    {
        const QString text = f.ComboBox1->currentText();
        if (text.isEmpty())
            return std::nullopt;
        return PortNameFromEntry(text);
    }
    void ShowMessage(const QString& text, MessageKind kind) override { ::ShowMessage(text, kind); }
    void SelectDefaultCardType() override { f.TabControl1->SetTabIndex(CardDefault); }

    QByteArray TextValue(Setting setting) override
    {
        if (IsFormatSetting(setting))
            return FormatStrings[size_t(CardTypeOf(setting))];
        if (IsArgumentsSetting(setting))
            return ArgumentLists[size_t(CardTypeOf(setting))];
        if (setting == Setting::NoCard)
            return ToAnsi(f.Edit3->text());
        // Byte order: the edit text without its dashes; an empty position
        // goes out as its "_".
        return ToAnsi(f.MaskEdit2->EditText()).replace('-', QByteArray());
    }

    int NumberValue(Setting setting) override
    {
        switch (setting) {
        case Setting::Wiegand:
            return f.ComboBox2->currentIndex();
        case Setting::Compat:
            return f.CheckBox2->isChecked() ? 1 : 0;
        case Setting::Repeat:
            return f.CheckBox1->isChecked() ? 1 : 0;
        default:
            return networkIndex();
        }
    }

    void PutText(Setting setting, const QString& text) override
    {
        switch (setting) {
        case Setting::FormatDefault:
            // Edit1's change handler stores it into the Default profile and
            // re-runs the preview; what the field holds is stored once more.
            TForm1::PutText(f.Edit1, text);
            FormatStrings[CardDefault] = ToAnsi(f.Edit1->text());
            break;
        case Setting::ArgumentsDefault:
            TForm1::PutText(f.Edit2, text);
            ArgumentLists[CardDefault] = ToAnsi(f.Edit2->text());
            break;
        case Setting::NoCard:
            TForm1::PutText(f.Edit3, text);
            break;
        case Setting::ByteOrder:
            f.MaskEdit2->SetText(text);
            break;
        default:
            if (IsFormatSetting(setting))
                FormatStrings[size_t(CardTypeOf(setting))] = ToAnsi(text);
            else if (IsArgumentsSetting(setting))
                ArgumentLists[size_t(CardTypeOf(setting))] = ToAnsi(text);
            break;
        }
    }

    void PutNumber(Setting setting, int value) override
    {
        switch (setting) {
        case Setting::Wiegand:
            f.ComboBox2->setCurrentIndex(value);
            break;
        case Setting::Compat:
            f.CheckBox2->setChecked(value != 0);
            break;
        case Setting::Repeat:
            f.CheckBox1->setChecked(value != 0);
            break;
        default:
            // A mode the list does not hold leaves it showing no selection.
            f.ComboBox4->setCurrentIndex(value >= 0 && value < f.ComboBox4->count() ? value : -1);
            break;
        }
    }

private:
    // The selected network mode; a typed text that is none of the entries
    // selects none (-1).
    int networkIndex() const
    {
        const int index = f.ComboBox4->currentIndex();
        if (index < 0 || f.ComboBox4->currentText() != f.ComboBox4->itemText(index))
            return -1;
        return index;
    }

    TForm1& f;
};

} // namespace

void TForm1::Button3Click()
{
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Read);
    WindowSettingsView view(*this);
    ReadSettings(*Exchange, view);
}

void TForm1::Button4Click()
{
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Write);
    WindowSettingsView view(*this);
    WriteSettings(*Exchange, view);
}
