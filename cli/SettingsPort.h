#pragma once
// Reading and writing one reader's settings from vireo-cli, through the same
// commands as the window's "Прочитать" and "Записать", with a settings file's
// data in place of the window's controls.

#include "files/SettingsFile.h"

#include <QString>

// The refusal when neither --network nor the file's "network" key gives the
// network mode.
extern const char* const NoNetworkMessage;

struct SettingsPortResult
{
    int exitStatus = 0; // 0 done, 1 the port or the reader failed, 2 a value that cannot be sent
    QString message;    // the outcome, as the window tells it
};

// Reads the settings of the reader on `port` into `data`, the network mode
// included. A setting the reader's dump does not carry keeps its value in
// `data`. Runs on the calling thread (the exchange waits in nested event
// loops), one port at a time per thread.
SettingsPortResult ReadReaderSettings(const QString& port, SettingsFileData* data);

// Writes `data` to the reader on `port` and makes the reader store it. The
// network mode must be set; a missing one, like any value that cannot be
// sent, is refused (status 2) before the port is touched.
SettingsPortResult WriteReaderSettings(const QString& port, const SettingsFileData& data);
