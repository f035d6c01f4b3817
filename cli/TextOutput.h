#pragma once
// Text for the user on standard output or error: messages, result lines,
// help. (The bytes of a settings file or of a card line are no text: they go
// out as they are, in the reader's code page.)

#include <QString>

#include <cstdio>

// Writes `text` to `stream` (stdout or stderr): on a Windows console through
// the console itself, so that it shows right whatever its code page;
// everywhere else as UTF-8, as the JSON documents are. True when all of it
// was written.
bool WriteText(std::FILE* stream, const QString& text);
