#pragma once
// Text for the user on standard output or error: messages, result lines,
// help. (The bytes of a settings file or of a card line are no text: they go
// out as they are, in the reader's code page.)
//
// A write to standard output that fails (a full disk, a closed stream) is
// remembered, so that the program does not end in success having lost
// what it was to tell.

#include <QByteArray>
#include <QString>

#include <cstdio>

// Writes `text` to `stream` (stdout or stderr): on a Windows console through
// the console itself, so that it shows right whatever its code page;
// everywhere else as UTF-8, as the JSON documents are. True when all of it
// was written.
bool WriteText(std::FILE* stream, const QString& text);

// Writes `bytes` to `stream` as they are and flushes it. True when all of
// them were written.
bool WriteBytes(std::FILE* stream, const QByteArray& bytes);

// The system's reason why the latest failed write to standard output
// failed; empty while none did.
QString StandardOutputFailure();
