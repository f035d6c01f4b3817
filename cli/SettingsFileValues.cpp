/*
 * Maps a Setting to its field in the file's data, so callers can walk the settings without knowing
 * the struct. Texts are handed out by reference into the data, numbers as an int, with flags as 0
 * or 1.
 */
#include "cli/SettingsFileValues.h"

QByteArray& TextOf(SettingsFileData& data, Setting setting)
{
    if (IsFormatSetting(setting))
        return data.formats[size_t(CardTypeOf(setting))];
    if (IsArgumentsSetting(setting))
        return data.arguments[size_t(CardTypeOf(setting))];
    // Whatever is left counts as the byte order, numeric settings included, so check IsTextSetting
    // before calling.
    return setting == Setting::NoCard ? data.noCard : data.order;
}

const QByteArray& TextOf(const SettingsFileData& data, Setting setting)
{
    return TextOf(const_cast<SettingsFileData&>(data), setting);
}

int NumberOf(const SettingsFileData& data, Setting setting)
{
    switch (setting) {
    case Setting::Wiegand:
        return data.wiegand;
    case Setting::Compat:
        return data.compat ? 1 : 0;
    case Setting::Repeat:
        return data.repeat ? 1 : 0;
    default:
        return data.network.value_or(-1);
    }
}

void SetNumber(SettingsFileData& data, Setting setting, int value)
{
    switch (setting) {
    case Setting::Wiegand:
        data.wiegand = value;
        break;
    case Setting::Compat:
        data.compat = value != 0;
        break;
    case Setting::Repeat:
        data.repeat = value != 0;
        break;
    default:
        data.network = value;
        break;
    }
}
