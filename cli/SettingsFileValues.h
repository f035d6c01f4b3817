#pragma once
// The sixteen reader settings as they stand in a settings file's data.

#include "files/SettingsFile.h"
#include "settings/CommandSet.h"

// The text of a text setting (format string, argument list, no-card text, byte order).
QByteArray& TextOf(SettingsFileData& data, Setting setting);
const QByteArray& TextOf(const SettingsFileData& data, Setting setting);
// The value of a numeric setting as the write sends it: the Wiegand list
// position, 0/1, or the network mode (-1 when the file has none).
int NumberOf(const SettingsFileData& data, Setting setting);
void SetNumber(SettingsFileData& data, Setting setting, int value);
