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

enum class Outcome {
    Ok,         // diff: the reader holds the file's settings
    Differs,    // diff: read, and some setting differs from the file
    Failed,     // the port or the reader failed
    Refused,    // the port's run refused its input
    Interrupted // stopped by a signal, or never started because of one
};

struct PortResult
{
    Outcome outcome = Outcome::Ok;
    QString message;                      // as the window tells it
    double seconds = 0;                   // from the port's start to its end
    QString file;                         // read: the settings file written
    QByteArray fileBytes;                 // read to standard output: the settings file
    QList<SettingDifference> differences; // diff: what differs from the file
};

inline PortResult EndedWith(Outcome outcome, const QString& message)
{
    PortResult result;
    result.outcome = outcome;
    result.message = message;
    return result;
}

// The outcome of a port whose reader command ended with `result`: done is
// ok, refused refused, every other end failed (a stop signal's abort too:
// the port's run then counts as interrupted).
Outcome OutcomeOf(const CommandResult& result);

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
