#pragma once
// How `diff` shows a setting that differs between a reader and a file.

#include "settings/VerifySettings.h"

#include <QJsonObject>
#include <QString>

// A value as the plain output shows it: a text setting's bytes decoded
// through the code page and quoted (QuotedText: "%02X\\r\\n"), a number as
// it is (the Wiegand variant as its bit count), "missing" for a setting the
// reader did not give.
QString ShownValue(Setting setting, const std::optional<QByteArray>& value);

// One line of the plain output, indented under its port:
// "    ZWGD  Wiegand: 26 → 37" (reader → file); a value the reader gave out
// of range quoted as sent: "    ZWGD  Wiegand: "99" (out of range) → 37".
QString DifferenceLine(const SettingDifference& difference);

// The JSON object: "setting" (the mnemonic), "name", "reader" and "file":
// a text setting's value as a string (decoded through the code page), a
// numeric one's as a number, null for a setting the reader did not give,
// and the reader's value out of range as the string it sent.
QJsonObject DifferenceJson(const SettingDifference& difference);
