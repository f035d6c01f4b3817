#pragma once
// Where the program's log goes, and how it is switched on.
//
// The categories "vireo.link", "vireo.ports", "vireo.settings",
// "vireo.firmware", "vireo.check" and "vireo.cli" send nothing out by
// default, not even warnings; yet from SetUpLog() on, the program keeps
// every line of them in memory, the newest few MiB (link/LogRing.h), for the
// support report (RecentLog()). Qt's logging rules switch their output on,
// from QT_LOGGING_RULES, a qtlogging.ini or the friendly forms below:
//     QT_LOGGING_RULES="vireo.*.debug=true"     everything
//     QT_LOGGING_RULES="vireo.*.warning=true"   failures only
// A category whose debug lines are on also gives its warnings.
//
// A line: time to the millisecond, category, level, message:
//     12:04:31.207 vireo.link debug: /dev/ttyUSB0 > 5 bytes "ZGET\r"
// The program's other messages (Qt's own) go where they always went.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Installs the log's output; call first thing in main() (again: no-op).
// Lines go to standard error until LogToFile() names a file.
void SetUpLog();

// The lines kept in memory since SetUpLog(), oldest first, each as the log
// file has it (date and time to the millisecond, category, level, message),
// whether or not they went out; the program's other messages too.
QByteArray RecentLog();

// vireo-cli --verbose: every vireo category at debug, to standard error.
void LogToStandardError();

// vireo-configurator --log FILE: every vireo category at debug, appended to
// `path` with the date; the program's other messages go there too. The
// file's first line names `program` and the system it runs on.
//
// The file is bounded: once it would grow past `partLimit` bytes, it is
// renamed to FILE.1 (replacing an older FILE.1) and a new FILE begins, each
// with a line saying so; at most twice the limit is kept. (Where FILE.1
// cannot be made, FILE is emptied instead, and its first line says why.) A
// FILE that is no regular file (a FIFO, a terminal) is written as it is.
//
// NotOpened or NotWritten, with the system's reason as the message, when
// the file cannot be opened for writing (a FIFO nobody reads is refused
// rather than waited on) or its first line cannot be written (a full disk);
// the log then stays as it was.
constexpr qint64 LogFilePartLimit = 16 * 1024 * 1024;
CommandResult LogToFile(const QString& path, const QString& program, qint64 partLimit = LogFilePartLimit);

// Once writing a line of the log fails (a full disk, a closed standard
// error), the log stops: nothing more goes out (the lines kept in memory go
// on), nothing is tried again, and the system's reason is kept. Empty while
// the log works.
QString LogFailure();

// `report` runs once, on the main thread's event loop, when the log stops
// (at once, queued, when it has stopped already). Replaces an earlier one;
// an empty function removes it.
void OnLogFailure(std::function<void(const QString& reason)> report);
