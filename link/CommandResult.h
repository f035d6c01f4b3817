#pragma once
// How a command ended, and what to tell the installer: the one result of
// opening the reader's port, of reading and writing its settings, of a
// firmware transfer, and of loading and saving files (with a value:
// link/Result.h). The window shows `message` in a box of kind(); vireo-cli
// maps `end` to its outcome and exit status.

#include "link/MessageKind.h"

#include <QString>

struct CommandResult
{
    enum End {
        Done,            // done as asked
        Refused,         // nothing was done: no port chosen, a value or an image that cannot be sent
        Failed,          // stopped halfway: a value edited during a write can no longer be sent
        NotOpened,       // the port (or the log's file) could not be opened
        NoAnswer,        // the reader did not give what was asked (no dump, no boot-loader greeting)
        NotAcknowledged, // the reader did not acknowledge a request (a setting, the store, a block)
        Unconfirmed,     // everything went out, but the last acknowledgement is missing
        PortLost,        // the port went away during the command
        Aborted,         // stopped by the program (the exchange was aborted); nothing to tell
        NotLoaded,       // a file could not be read, or does not hold what it must; nothing was changed
        NotWritten,      // a file (or standard output) could not be written; an old file stays as it was
    };

    End end = Done;
    QString message; // empty when aborted, and when a step that succeeded has nothing to tell

    bool succeeded() const { return end == Done; }
    // Whether the installer is told: every end but Aborted.
    bool shown() const { return end != Aborted; }
    // The box the message goes in: Information when done, Warning when
    // refused, Critical when the port, the reader or a file let the command
    // down.
    MessageKind kind() const;
};
