#include "app/WindowSettingsView.h"

#include "app/Controls.h"
#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "format/CodePage.h"
#include "link/PortName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The profile slot of a format-string or argument-list setting, or null.
QByteArray* profileSlot(Setting setting)
{
    const int cardType = CardTypeOf(setting);
    if (cardType < 0)
        return nullptr;
    return &(IsFormatSetting(setting) ? FormatStrings : ArgumentLists)[size_t(cardType)];
}

// What was last typed for a profile's setting.
QString& typedProfile(Setting setting)
{
    return (IsFormatSetting(setting) ? TypedFormatStrings : TypedArgumentLists)[size_t(CardTypeOf(setting))];
}

// Sets a profile that is not shown in the fields, and what counts as typed
// for it: its own text, which the code page carried.
void setHiddenProfile(Setting setting, const QByteArray& bytes)
{
    *profileSlot(setting) = bytes;
    typedProfile(setting) = FromAnsi(bytes);
}

} // namespace

WindowSettingsView::WindowSettingsView(TForm1& form) : form_(form)
{
}

std::optional<QByteArray> WindowSettingsView::PortName()
{
    const QString text = form_.ComboBox1->currentText();
    if (text.isEmpty())
        return std::nullopt;
    return PortNameFromEntry(text);
}

void WindowSettingsView::ShowMessage(const QString& text, MessageKind kind)
{
    ::ShowMessage(text, kind);
}

void WindowSettingsView::SelectDefaultCardType()
{
    form_.TabControl1->SetTabIndex(CardDefault);
}

QByteArray WindowSettingsView::TextValue(Setting setting)
{
    if (const QByteArray* slot = profileSlot(setting))
        return *slot;
    QWidget* control = form_.SettingControl[setting];
    // The byte order: the edit text without its dashes; an empty position
    // goes out as its "_".
    if (const auto* masked = qobject_cast<MaskEdit*>(control))
        return ToAnsi(masked->EditText()).replace('-', QByteArray());
    return ToAnsi(qobject_cast<QLineEdit*>(control)->text());
}

std::optional<char32_t> WindowSettingsView::UncarriedCharacter(Setting setting)
{
    if (const QByteArray* slot = profileSlot(setting)) {
        const QString& typed = typedProfile(setting);
        return ToAnsi(typed) == *slot ? FirstUncarriedCharacter(typed) : std::nullopt;
    }
    QWidget* control = form_.SettingControl[setting];
    if (const auto* masked = qobject_cast<MaskEdit*>(control))
        return FirstUncarriedCharacter(masked->EditText());
    return FirstUncarriedCharacter(qobject_cast<QLineEdit*>(control)->text());
}

QString WindowSettingsView::UncarriedTextProblem()
{
    for (const Setting setting : AllSettings) {
        if (!IsTextSetting(setting))
            continue;
        if (const std::optional<char32_t> uncarried = UncarriedCharacter(setting))
            return UncarriedCharacterProblem(setting, *uncarried);
    }
    return {};
}

int WindowSettingsView::NumberValue(Setting setting)
{
    QWidget* control = form_.SettingControl[setting];
    if (const auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? 1 : 0;
    // The selected entry; a typed text (the network mode's list takes one)
    // that is none of the entries selects none.
    const auto* list = qobject_cast<QComboBox*>(control);
    const int index = list->currentIndex();
    if (index < 0 || list->currentText() != list->itemText(index))
        return -1;
    return index;
}

void WindowSettingsView::PutText(Setting setting, const QString& text)
{
    if (QByteArray* slot = profileSlot(setting)) {
        if (CardTypeOf(setting) != CardDefault) {
            setHiddenProfile(setting, ToAnsi(text));
            return;
        }
        // The field's change handler stores it into the Default profile and
        // re-runs the preview; what the field holds is stored once more.
        QLineEdit* field = IsFormatSetting(setting) ? form_.Edit1 : form_.Edit2;
        TForm1::PutText(field, text);
        *slot = ToAnsi(field->text());
        return;
    }
    QWidget* control = form_.SettingControl[setting];
    if (auto* masked = qobject_cast<MaskEdit*>(control))
        masked->SetText(text);
    else
        TForm1::PutText(qobject_cast<QLineEdit*>(control), text);
}

void WindowSettingsView::PutNumber(Setting setting, int value)
{
    QWidget* control = form_.SettingControl[setting];
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value != 0);
        return;
    }
    // A value the list does not hold leaves it showing no selection.
    auto* list = qobject_cast<QComboBox*>(control);
    list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
}

SettingValues WindowSettingsView::FileValues()
{
    SettingValues values;
    for (const Setting setting : AllSettings) {
        if (RowOf(setting).file.toolOnly)
            continue;
        if (!IsTextSetting(setting)) {
            values.setNumber(setting, NumberValue(setting));
            continue;
        }
        // A file keeps the byte order's value, its empty positions as blanks.
        const auto* masked = qobject_cast<MaskEdit*>(form_.SettingControl[setting]);
        values.text(setting) = masked ? ToAnsi(masked->Text()) : TextValue(setting);
    }
    return values;
}

void WindowSettingsView::PutFileValues(const SettingValues& values)
{
    for (const std::string_view key : SettingsFileKeys) {
        for (const Setting setting : SettingsOfFileKey(key)) {
            if (RowOf(setting).file.toolOnly)
                continue;
            if (profileSlot(setting))
                setHiddenProfile(setting, values.text(setting));
            else if (IsTextSetting(setting))
                PutText(setting, FromAnsi(values.text(setting)));
            else
                PutNumber(setting, values.number(setting).value_or(-1));
        }
    }
    form_.TabControl1Change();
}
