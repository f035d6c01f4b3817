#pragma once
// vireo-cli's exit status: the one mapping from how a command ended to the
// number a script sees (docs/cli.md, "Exit status").

#include "link/CommandResult.h"

// 0 done; 2 refused before any port was touched, a usage error or bad input
// (Refused; NotLoaded: a settings file that cannot be read or used); 1
// every other end: a port or a reader failed, a file or standard output
// could not be written (NotWritten), the command was interrupted (Aborted).
int ExitStatusOf(CommandResult::End end);

// diff: every reader was read, and at least one differs from the file.
constexpr int DiffersExitStatus = 3;

// Stopped by signal `signalNumber`.
constexpr int SignalExitStatus(int signalNumber)
{
    return 128 + signalNumber;
}
