#pragma once
// The settings of a file as the reader's sixteen settings: checking them
// before a write, and comparing them with what a reader gives (after a
// write, `write --verify`; or before one, `diff`).

#include "files/SettingsFile.h"
#include "settings/CommandSet.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <bitset>
#include <optional>

// Why `data` cannot be written, or an empty string when it can: the first
// setting, in write order, whose value the write would refuse (see
// TextValueProblem and NumberValueProblem). A missing network mode counts
// as not selected.
QString SettingsWriteProblem(const SettingsFileData& data);

// What a reader's dump gave: its values, and which settings it carried.
struct ReaderSettingsRead
{
    SettingsFileData values;
    std::bitset<SettingCount> given;
};

// The value of `setting` in `data` as a write puts it on the wire: a text
// byte for byte, a number in decimal (the Wiegand variant as its bit count).
// Nothing when `data` has no value to send: no network mode, or a Wiegand
// position off the list.
std::optional<QByteArray> WireValue(const SettingsFileData& data, Setting setting);

struct SettingDifference
{
    Setting setting;
    std::optional<QByteArray> reader; // nothing: the reader's dump did not carry it
    QByteArray file;
};

// The settings whose value on the wire differs between the file's `data`
// and what the reader gave, in write order. A setting the reader did not
// give differs. The network mode counts only when `data` has one.
QList<SettingDifference> CompareWithReader(const SettingsFileData& data, const ReaderSettingsRead& reader);

// "Проверка не пройдена: " and `detail`: the message of a write whose
// read-back failed or differed.
QString VerifyFailedMessage(const QString& detail);

// The message of a write whose read-back differs: "Проверка не пройдена: ZFMT, ZNOC".
QString VerifyDifferenceMessage(const QList<SettingDifference>& differences);

// The messages of `diff`: "Настройки совпадают с файлом." when there is no
// difference, else "Настройки отличаются от файла: ZFMT, ZNOC".
QString DiffMessage(const QList<SettingDifference>& differences);
