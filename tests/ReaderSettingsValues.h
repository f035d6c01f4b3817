#pragma once
// Settings for the tests that write a file's settings to a simulated reader
// and compare what it keeps: one set unlike the defaults in every field,
// and the settings file's values of any set.

#include "settings/SettingValues.h"
#include "sim/ReaderSimulator.h"

// Settings unlike the defaults in every field; text settings distinct.
inline ReaderSettings DistinctSettings()
{
    ReaderSettings s;
    s.formats = {"D %02X\\r\\n", "E %d", "", "H 100%%", "I"};
    s.arguments = {"b7 b6", "w01", "m01234567", "", "i0123"};
    s.noCard = "\xCD\xE5\xF2 \xEA\xE0\xF0\xF2\xFB"; // "Нет карты" in the code page
    s.byteOrder = "76543210";
    s.wiegandBits = 58;
    s.compat = 1;
    s.repeat = 0;
    s.network = 2;
    return s;
}

// What a settings file holds for the reader to keep `s`.
inline SettingValues SettingValuesOf(const ReaderSettings& s)
{
    SettingValues d;
    d.setNumber(Setting::Compat, s.compat);
    d.setNumber(Setting::Repeat, s.repeat);
    d.setNumber(Setting::Wiegand, ChoiceOfWireNumber(Setting::Wiegand, s.wiegandBits));
    d.text(Setting::ByteOrder) = s.byteOrder;
    for (int k = 0; k < 5; ++k) {
        d.text(FormatSetting(k)) = s.formats[size_t(k)];
        d.text(ArgumentsSetting(k)) = s.arguments[size_t(k)];
    }
    d.text(Setting::NoCard) = s.noCard;
    d.setNumber(Setting::Network, s.network);
    return d;
}
