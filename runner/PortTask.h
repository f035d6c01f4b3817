#pragma once
// What `read`, `write`, `diff` or `flash` does on one port, on the calling
// thread: vireo-cli's commands and the window's provisioning station run
// their readers through this one sequence.

#include "files/FileReplacement.h"
#include "link/CommandResult.h"
#include "settings/VerifySettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class FirmwareImage;
class PortLine;
class SettingValues;

enum class Command { Read, Write, Flash, Diff };

// The work of one port.
struct PortTask
{
    Command command = Command::Read;
    QByteArray deviceName; // what the port opens
    // read: the settings file written, and what a symlink at its name
    // means; none: the file's bytes are returned.
    QString outputFile;
    LinkAtName outputLinks = LinkAtName::Follow;
    const SettingValues* settings = nullptr; // write, diff: the file's settings
    bool verify = false;                     // write: read back and compare
    // flash: the image sent; write: uploaded first, when given, and the
    // settings written once the reader runs its new firmware.
    const FirmwareImage* image = nullptr;
    // flash: where the reader's backup goes first (none: no backup), named
    // after `port` as given; and whether it is written back after the upload.
    QString backupFolder;
    QString port;
    bool restore = false;
};

struct PortResult
{
    // How the port's command ended, with its message as the window tells
    // it; Aborted: stopped by a signal, or never started because of one.
    CommandResult ended;
    double seconds = 0;                   // from the port's start to its end
    QString file;                         // read: the settings file written
    QByteArray fileBytes;                 // read to standard output: the settings file
    QList<SettingDifference> differences; // diff, write's read-back: what differs from the file
    QString version;                      // write's read-back: the reader's version item
    QString backupFile;                   // flash with a backup: the backup made, if one was
};

inline PortResult EndedWith(const CommandResult& ended)
{
    PortResult result;
    result.ended = ended;
    return result;
}

// The steps of a port's run, as its progress tells them.
enum class PortStep {
    Reading,    // read, diff
    Uploading,  // the boot request and the image's blocks
    Restarting, // after an upload, until the new firmware answers (AwaitReaderAfterUpload)
    Writing,
    Checking, // a write's read-back
};

// How a run tells its progress, on the run's thread.
struct PortProgress
{
    std::function<void(PortStep step)> stepStarted;
    // After each block the boot loader acknowledged.
    std::function<void(int done, int total)> blockSent;
};

// The message of a port stopped by a signal, and of one never started.
extern const char* const InterruptedMessage;      // "interrupted"
extern const char* const InterruptedEarlyMessage; // "interrupted before it started"

// Runs `task` through `portLine`, which belongs to this thread. A read
// writes its settings file only when it succeeded. A run whose port line
// was interrupted ends as Aborted (InterruptedMessage) unless it had
// already succeeded; a flash keeps the backup it made before the stop, named
// on the message's next line.
PortResult RunPortTask(const PortTask& task, PortLine& portLine, const PortProgress& progress = {});
