#pragma once
// A value for each of the reader's settings, as vireo-cli and a settings
// file hold them: texts as 8-bit code-page bytes exactly as typed, flags as
// 0 or 1, choices as the position of the entry in their list.

#include "settings/SettingTable.h"

#include <QByteArray>

#include <array>
#include <bitset>
#include <optional>

// Some of the settings, by their place in Setting: those a write sends,
// those a comparison counts.
using SettingSet = std::bitset<SettingCount>;
inline const SettingSet EverySetting = SettingSet().set();

class SettingValues
{
public:
    // Each setting holds what a settings file without its key gives (the
    // table's initial values): empty texts but the byte order "01234567",
    // flags off, the first Wiegand variant, no network mode.
    SettingValues();

    // The text of a text setting.
    QByteArray& text(Setting setting);
    const QByteArray& text(Setting setting) const;

    // The value of a flag or a choice: a choice's -1 (or any position off
    // its list) selects no entry; nothing means no value was given at all
    // (a settings file without "network").
    std::optional<int> number(Setting setting) const;
    // A flag takes any value but 0 as 1.
    void setNumber(Setting setting, std::optional<int> value);

    bool operator==(const SettingValues&) const = default;

private:
    std::array<QByteArray, SettingCount> texts_;
    std::array<std::optional<int>, SettingCount> numbers_;
};
