#pragma once
// Reading and writing one reader's settings from vireo-cli, through the same
// commands as the window's "Прочитать" and "Записать", with settings values
// (a settings file's) in place of the window's controls.

#include "link/CommandResult.h"
#include "settings/SettingValues.h"

#include <QByteArray>

#include <bitset>

class CommandExchange;

// The refusal when neither --network nor the file's "network" key gives the
// network mode.
extern const char* const NoNetworkMessage;

// Reads the settings of the reader on the device `portName` into `values`,
// the network mode included. A setting the reader's dump does not carry
// keeps its value in `values`; `given` (when not null) gets a bit set for
// each setting it does carry. A dump that carries none (the version alone)
// is NoAnswer, as no settings file can be made of it. Runs on the
// exchange's thread (its waits run nested event loops there).
CommandResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, SettingValues* values,
                                 std::bitset<SettingCount>* given = nullptr);

// Writes `values` to the reader on the device `portName` and makes the
// reader store them. The network mode must be set; a missing one, like any
// value that cannot be sent, is refused before the port is touched.
CommandResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName, const SettingValues& values);
