#pragma once
// "Save output": what the terminal received, in two files. The bytes file
// holds the received bytes exactly as the reader sent them (the newest
// SessionHistory::KeptBytes of them), for comparing, replaying or sending to
// the reader's developers; the text file holds the same session as the
// terminal shows it (text or hex, with or without times, with what was
// typed and the program's notes), for reading and mailing. UTF-8, with the
// system's line ends.

#include "check/OutputRenderer.h"
#include "link/CommandResult.h"

#include <QString>

class SessionHistory;

struct OutputFilePaths
{
    QString text;
    QString bytes;
};

// The two files for the name the installer chose: the text under that name,
// the bytes beside it with the extension ".bin" ("out.txt": "out.bin"; for
// a chosen "out.bin" the text goes to "out.txt").
OutputFilePaths OutputFilesFor(const QString& chosen);

// The text form of the kept session.
QString OutputText(const SessionHistory& history, ViewOptions options);

// Writes both files, whole or not at all: either both replace the old ones
// or neither does. NotWritten, with a message for the installer naming the
// file, when one could not be written.
CommandResult SaveOutput(const SessionHistory& history, ViewOptions options, const OutputFilePaths& paths);
