#pragma once
// Settings values as the commands' view, where no window is: a write sends
// the values, a read puts the reader's values into them and notes which
// settings the reader gave. Messages are not shown; the command's result
// carries them to the caller.

#include "settings/SettingValues.h"
#include "settings/SettingsCommands.h"

#include <bitset>

class ValuesSettingsView : public SettingsView
{
public:
    // `values` must outlive the view.
    ValuesSettingsView(const QByteArray& portName, SettingValues& values);

    // The settings a read put in, and the version it read.
    const std::bitset<SettingCount>& given() const { return given_; }
    const QString& version() const { return version_; }

    std::optional<QByteArray> PortName() override;
    void ShowMessage(const QString& text, MessageKind kind) override;
    void SelectDefaultCardType() override;
    QByteArray TextValue(Setting setting) override;
    // Nothing: the values are 8-bit text already (a settings file's are
    // checked when it is loaded).
    std::optional<char32_t> UncarriedCharacter(Setting setting) override;
    int NumberValue(Setting setting) override;
    void PutText(Setting setting, const QString& text) override;
    void PutNumber(Setting setting, int value) override;
    void PutVersion(const QString& version) override;

private:
    QByteArray portName_;
    SettingValues& values_;
    std::bitset<SettingCount> given_;
    QString version_;
};
