#pragma once
// The results of a batch on standard output: one line per port, or one JSON
// document.

#include "cli/PortTask.h"

#include <QByteArray>
#include <QString>

class PortRunner;
struct ReaderCommandLine;

// The name of an outcome in the results: "ok" ("same" for diff), "differs",
// "failed", "refused", "interrupted".
QString OutcomeName(Command command, Outcome outcome);

// Writes `bytes` to standard output as they are (a settings file) and
// flushes it. False with `error` set to the system's reason when it could
// not take them (a full disk, a closed pipe).
bool WriteStandardOutput(const QByteArray& bytes, QString* error);
// The same for text (result lines, a JSON document), written as WriteText
// writes it.
bool WriteStandardOutput(const QString& text, QString* error);

// Per port, in the order given: the port (control characters escaped), then
// "ok" or the message of its outcome; for diff "same", or "differs" and a
// line per difference; with --json the document. False with
// `error` set when standard output could not take them.
bool PrintBatchResults(const ReaderCommandLine& line, const PortRunner& runner, QString* error);
