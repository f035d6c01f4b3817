#pragma once
// What the installer chose for a provisioning session, loaded and checked
// once before the first reader: the settings file and its network mode,
// the firmware image if any, whether each reader is read back, and the
// journal. What goes to every reader is what was checked here: the files
// are read once, and their SHA-256 is of the bytes read.

#include "firmware/FirmwareImage.h"
#include "link/Result.h"
#include "settings/SettingValues.h"

#include <QString>
#include <QStringList>

#include <optional>

struct StationChoice
{
    QString settingsFile;
    // The network mode written (0 to 2); none: the settings file's own.
    std::optional<int> network;
    QString imageFile; // empty: no upload
    bool verify = true;
    QString journalFile;
};

struct StationSetup
{
    QString settingsFile;
    QString settingsSha256; // hex
    SettingValues settings; // the network mode applied
    QStringList notes;      // what the settings file holds that was not taken as it stands
    QString imageFile;
    QString imageSha256;
    std::optional<FirmwareImage> image;
    bool verify = true;
    QString journalFile;
};

// The setup of `choice`. NotLoaded or Refused with the message for the
// installer: the settings file does not load, has no network mode and none
// was chosen, or holds a value that cannot be written; the image does not
// load; no journal file was given.
Result<StationSetup> LoadStationSetup(const StationChoice& choice);
