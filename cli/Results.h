#pragma once
// The results of a batch on standard output: one line per port, or one JSON
// document.

#include "cli/PortOutcome.h"

#include <QByteArray>
#include <QString>

class PortRunner;
struct ReaderCommandLine;

// The name of an outcome in the results: "ok" ("same" for diff), "differs",
// "failed", "refused", "interrupted".
QString OutcomeName(Command command, Outcome outcome);

// Writes `bytes` to standard output as they are (a settings file) and
// flushes it. NotWritten when it could not take them (a full disk, a closed
// pipe); the message is only the system's reason, for the caller's sentence.
CommandResult WriteStandardOutput(const QByteArray& bytes);
// The same for text (result lines, a JSON document), written as WriteText
// writes it.
CommandResult WriteStandardOutput(const QString& text);

// Per port, in the order given: the port (control characters escaped), then
// "ok" or the message of its outcome; for diff "same", or "differs" and a
// line per difference; with --json the document. NotWritten as
// WriteStandardOutput.
CommandResult PrintBatchResults(const ReaderCommandLine& line, const PortRunner& runner);
