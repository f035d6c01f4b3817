#pragma once
// Reading and writing one reader's settings from vireo-cli, through the same
// commands as the window's "Прочитать" and "Записать", with settings values
// (a settings file's) in place of the window's controls.

#include "settings/SettingValues.h"

#include <QByteArray>
#include <QString>

#include <bitset>

class CommandExchange;

// The refusal when neither --network nor the file's "network" key gives the
// network mode.
extern const char* const NoNetworkMessage;

struct SettingsPortResult
{
    int exitStatus = 0; // 0 done, 1 the port or the reader failed, 2 a value that cannot be sent
    QString message;    // the outcome, as the window tells it
};

// Reads the settings of the reader on the device `portName` into `values`,
// the network mode included. A setting the reader's dump does not carry
// keeps its value in `values`; `given` (when not null) gets a bit set for each
// setting it does carry. A dump that carries none (the version alone) is a
// failure, as no settings file can be made of it. Runs on the exchange's
// thread (its waits run nested
// event loops there).
SettingsPortResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName, SettingValues* values,
                                      std::bitset<SettingCount>* given = nullptr);

// Writes `values` to the reader on the device `portName` and makes the
// reader store them. The network mode must be set; a missing one, like any value
// that cannot be sent, is refused (status 2) before the port is touched.
SettingsPortResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName,
                                       const SettingValues& values);
