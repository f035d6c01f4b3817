#pragma once
// The window's control of each setting, reached by the setting: a flag's
// checkbox, a choice's list, a text's field. The card types' format strings
// and argument lists have none of their own: the two profile fields show
// the selected tab's (app/Profiles.h).

#include "settings/SettingTable.h"

#include <QString>

#include <array>

class QWidget;

class SettingControlArray
{
public:
    // Null for a setting without a control.
    QWidget* operator[](Setting setting) const { return controls_[size_t(setting)]; }
    // Makes `control` the control of `setting`, and hands it back.
    template <typename W>
    W* put(Setting setting, W* control)
    {
        controls_[size_t(setting)] = control;
        return control;
    }

private:
    std::array<QWidget*, SettingCount> controls_{};
};

// What is wrong with `controls`, for the developer: the first setting
// without a control or with one of another kind (a flag takes a QCheckBox,
// a choice a QComboBox, a text a QLineEdit), or a profile's setting given
// one. Empty when every setting has its own.
QString SettingControlsProblem(const SettingControlArray& controls);
