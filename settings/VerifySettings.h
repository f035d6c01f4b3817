#pragma once
// Settings values (a settings file's) against the reader: checking them
// before a write, and comparing them with what a reader gives (after a
// write, `write --verify`; or before one, `diff`).

#include "settings/ReadGaps.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <bitset>
#include <optional>

// Why `values` cannot be written, or an empty string when it can: the first
// setting, in write order, whose value the write would refuse (see
// TextValueProblem and NumberValueProblem). A number not given at all (a
// missing network mode) counts as not selected.
QString SettingsWriteProblem(const SettingValues& values);
// The same for a file a reader is compared with, whose settings may be
// written after the comparison: a missing network mode is no problem there
// (it is not compared, nor written).
QString ComparedFileProblem(const SettingValues& values);

// What a reader's dump gave: its values, which settings it carried with a
// value they take, and what it did not give (the values it carried that
// their settings cannot take among them).
struct ReaderSettingsRead
{
    SettingValues values;
    std::bitset<SettingCount> given;
    ReadGaps gaps;
    QString version = {}; // the version item's text; empty when there was none
};

// The value of `setting` in `values` as a write puts it on the wire: a text
// byte for byte, a number in decimal (a choice as its wire number: the
// Wiegand variant as its bit count). Nothing when there is no value to send:
// none given (no network mode), or a position off a list of wire numbers.
std::optional<QByteArray> WireValue(const SettingValues& values, Setting setting);

struct SettingDifference
{
    Setting setting;
    std::optional<QByteArray> reader; // nothing: the reader's dump did not carry it
    QByteArray file;
    bool readerOutOfRange = false; // `reader` is what the dump carried, which the setting cannot take
};

// The settings whose value on the wire differs between the file's `values`
// and what the reader gave, in write order. A setting the reader did not
// give, or gave out of range, differs. A setting without a value in the
// file (the network mode) is not compared.
QList<SettingDifference> CompareWithReader(const SettingValues& values, const ReaderSettingsRead& reader);

// "Проверка не пройдена: " and `detail`: the message of a write whose
// read-back failed or differed.
QString VerifyFailedMessage(const QString& detail);

// The message of a write whose read-back differs: "Проверка не пройдена: ZFMT, ZNOC".
QString VerifyDifferenceMessage(const QList<SettingDifference>& differences);

// The messages of `diff`: "Настройки совпадают с файлом." when there is no
// difference, else "Настройки отличаются от файла: ZFMT, ZNOC".
QString DiffMessage(const QList<SettingDifference>& differences);
