#pragma once
// Reading and writing one reader's settings through the same commands as the
// window's "Прочитать" and "Записать", with settings values (a settings
// file's, a backup's) in place of the window's controls: vireo-cli's read,
// write and diff, and the backup, the restore and the comparison with a
// file in the window. Each runs on the exchange's thread (its waits run
// nested event loops there) and opens and closes the port itself.

#include "link/CommandResult.h"
#include "settings/SettingValues.h"
#include "settings/VerifySettings.h"

#include <QByteArray>
#include <QList>

class CommandExchange;

// The first line of a read for a file that did not get every setting.
extern const char* const IncompleteReadMessage; // "Настройки прочитаны не все, файл настроек не записан."

// Reads the settings of the reader on the device `portName` into `read`:
// the values it sent (the network mode included), which settings it sent a
// value for, which it sent out of range, and its version; the rest keep
// their values in `read->values`. A dump that carries no setting at all (the version alone)
// is NoAnswer. For comparing with a file, where a setting not read is a
// difference.
CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, ReaderSettingsRead* read);

// Reads as ReadReaderSettings does, for a settings file: unless every
// setting came with a value it takes, the result is NoAnswer and names what
// did not (a file of it would pass defaults off as the reader's settings).
// Items of no setting known here are named in the message of a read that
// succeeded.
CommandResult ReadReaderSettingsForFile(CommandExchange& exchange, const QByteArray& portName, SettingValues* values);

// Writes the settings `only` of `values` to the reader on the device
// `portName`, in write order, and makes the reader store them. The network
// mode must be set when it is among them; a missing one, like any value
// that cannot be sent, is refused before the port is touched.
CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                  const SettingSet& only = EverySetting);

// Reads the reader from nothing and compares it with `values`
// (CompareWithReader): a setting the reader does not give differs. The
// read's result; `differences` is filled when it succeeded.
CommandResult CompareReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                    QList<SettingDifference>* differences);

// What a check after a write found besides its result: the settings
// compared that differ, and the reader's version item.
struct ReadBack
{
    QList<SettingDifference> differences;
    QString version;
};

// The check after a write: reads the settings back and compares those in
// `compared` with `values`. Done when the reader holds them; else Failed
// with VerifyFailedMessage (the read failed) or VerifyDifferenceMessage,
// or Aborted (quietly) when the exchange was aborted. `found`, when given,
// gets what the read-back found.
CommandResult VerifyReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values,
                                   const SettingSet& compared = EverySetting, ReadBack* found = nullptr);

// A reader that has just taken a firmware image starts it some time later
// (its boot loader waits for the line to be quiet): the dump request is
// sent until the reader answers it, at most UploadAnswerAttempts times,
// each awaited 5000 ms. Done once it answered; NoAnswer, without a message
// (the caller says what it was waiting for), when it never did; else how
// the read failed (a lost port, an aborted exchange).
constexpr int UploadAnswerAttempts = 3;
CommandResult AwaitReaderAfterUpload(CommandExchange& exchange, const QByteArray& portName);
