#pragma once
// What became of a port of vireo-cli's batch, as its result line, the JSON
// document and the exit status tell it.

#include "runner/PortTask.h"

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
