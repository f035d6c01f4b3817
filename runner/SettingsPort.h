#pragma once
// Reading and writing one reader's settings without the window, through the same
// commands as the window's "Прочитать" and "Записать", with settings values
// (a settings file's) in place of the window's controls.

#include "link/CommandResult.h"
#include "settings/SettingValues.h"
#include "settings/VerifySettings.h"

#include <QByteArray>

class CommandExchange;

// The first line of a read for a file that did not get every setting.
extern const char* const IncompleteReadMessage; // "Настройки прочитаны не все, файл настроек не записан."

// Reads the settings of the reader on the device `portName` into `read`:
// the values it sent (the network mode included), which settings it sent a
// value for, and which it sent out of range; the rest keep their values in
// `read->values`. A dump that carries no setting at all (the version alone)
// is NoAnswer. For comparing with a file (diff, write --verify), where a
// setting not read is a difference. Runs on the exchange's thread (its
// waits run nested event loops there).
CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, ReaderSettingsRead* read);

// Reads as ReadReaderSettings does, for a settings file: unless every
// setting came with a value it takes, the result is NoAnswer and names what
// did not (a file of it would pass defaults off as the reader's settings).
// Items of no setting known here are named in the message of a read that
// succeeded.
CommandResult ReadReaderSettingsForFile(CommandExchange& exchange, const QByteArray& portName, SettingValues* values);

// Writes `values` to the reader on the device `portName` and makes the
// reader store them. The network mode must be set; a missing one, like any
// value that cannot be sent, is refused before the port is touched.
CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values);
