#pragma once
// The help texts of `read`, `write`, `flash` and `diff`.

#include "cli/ReaderCommandLine.h"

#include <QString>

// The "Usage:" lines of the command: its single-port and batch forms.
QString ReaderCommandUsage(Command command);

// The whole help of the command (--help).
QString ReaderCommandHelp(Command command);
