#pragma once
// What `read`, `write`, `diff` or `flash` does on one port, on the calling
// thread.

#include "cli/ReaderCommandLine.h"
#include "link/CommandResult.h"
#include "settings/VerifySettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class PortLine;

struct PortResult
{
    // How the port's command ended, with its message as the window tells
    // it; Aborted: stopped by a signal, or never started because of one.
    CommandResult ended;
    double seconds = 0;                   // from the port's start to its end
    QString file;                         // read: the settings file written
    QByteArray fileBytes;                 // read to standard output: the settings file
    QList<SettingDifference> differences; // diff: what differs from the file
    QString backupFile;                   // flash --backup: the backup made, if one was
};

inline PortResult EndedWith(const CommandResult& ended)
{
    PortResult result;
    result.ended = ended;
    return result;
}

// What became of a port, as its result line and the JSON document name it.
enum class Outcome {
    Ok,         // done; diff: the reader holds the file's settings
    Differs,    // diff: read, and some setting differs from the file
    Failed,     // the port or the reader failed, a file could not be written
    Refused,    // the port's run refused its input
    Interrupted // stopped by a signal, or never started because of one
};
Outcome OutcomeOf(const PortResult& result);

// The exit status of the port alone: its end's (cli/ExitStatus.h), or
// DiffersExitStatus for a diff that found differences.
int PortExitStatus(const PortResult& result);

// The message of a port stopped by a signal, and of one never started.
extern const char* const InterruptedMessage;      // "interrupted"
extern const char* const InterruptedEarlyMessage; // "interrupted before it started"

// Runs port `index` of `line` through `portLine`, which belongs to this
// thread. `progress` (flash) is called on this thread after each
// acknowledged block. A read writes its settings file (line.outputFile or
// line.outputFiles) only when it succeeded; with neither, the file's bytes
// are returned. A run whose port line was interrupted ends as Interrupted
// unless it had already succeeded.
PortResult RunPortTask(const ReaderCommandLine& line, int index, PortLine& portLine,
                       const std::function<void(int done, int total)>& progress);
