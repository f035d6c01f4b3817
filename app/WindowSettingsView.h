#pragma once
// The window's settings as the settings commands' view ("Прочитать",
// "Записать") and as a settings file's values ("Сохранить", "Загрузить").
// The card types' format strings and argument lists live in the profiles
// (app/Profiles.h); every other setting has a control of its own.

#include "settings/SettingValues.h"
#include "settings/SettingsCommands.h"

class TForm1;

class WindowSettingsView : public SettingsView
{
public:
    explicit WindowSettingsView(TForm1& form);

    // The port list's text, through the port-name rule.
    std::optional<QByteArray> PortName() override;
    void ShowMessage(const QString& text, MessageKind kind) override;
    void SelectDefaultCardType() override;
    QByteArray TextValue(Setting setting) override;
    // A field's text; a profile's as it was typed, while the profile holds
    // its conversion.
    std::optional<char32_t> UncarriedCharacter(Setting setting) override;
    int NumberValue(Setting setting) override;
    // The Default profile goes through the fields that show it (their change
    // handlers store it and re-run the preview); the other profiles straight
    // into their slots.
    void PutText(Setting setting, const QString& text) override;
    void PutNumber(Setting setting, int value) override;

    // Why the window's texts cannot go into a settings file unchanged: the
    // first text setting holding a character the code page cannot carry
    // (UncarriedCharacterProblem); empty when there is none.
    QString UncarriedTextProblem();
    // The window's settings as a settings file keeps them; the keys only
    // vireo-cli writes are left out.
    SettingValues FileValues();
    // Puts a settings file's values into the window in the order of the
    // file's keys, all profiles straight into their slots; then the fields
    // show the selected tab's profile.
    void PutFileValues(const SettingValues& values);

private:
    TForm1& form_;
};
