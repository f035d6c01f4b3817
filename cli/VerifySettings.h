#pragma once
// The settings of a file as the reader's sixteen settings: checking them
// before a write, and comparing what was written with what the reader gives
// back.

#include "files/SettingsFile.h"
#include "settings/CommandSet.h"

#include <QList>
#include <QString>

// Why `data` cannot be written, or an empty string when it can: the first
// setting, in write order, whose value the write would refuse (see
// TextValueProblem and NumberValueProblem). A missing network mode counts
// as not selected.
QString SettingsWriteProblem(const SettingsFileData& data);

// The settings whose value on the wire differs between `written` and
// `readBack`, in write order. The network mode counts only when `written`
// has one.
QList<Setting> DifferingSettings(const SettingsFileData& written, const SettingsFileData& readBack);

// "Проверка не пройдена: " and `detail`: the message of a write whose
// read-back failed or differed.
QString VerifyFailedMessage(const QString& detail);

// The message for `settings` that differ: "Проверка не пройдена: ZFMT, ZNOC".
QString DifferenceMessage(const QList<Setting>& settings);
