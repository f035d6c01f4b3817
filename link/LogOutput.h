#pragma once
// Where the program's log goes, and how it is switched on.
//
// The categories "vireo.link", "vireo.settings", "vireo.firmware",
// "vireo.check" and "vireo.cli" log nothing by default, not even warnings.
// Qt's logging rules switch them on, from QT_LOGGING_RULES, a qtlogging.ini
// or the friendly forms below:
//     QT_LOGGING_RULES="vireo.*.debug=true"     everything
//     QT_LOGGING_RULES="vireo.*.warning=true"   failures only
// A category whose debug lines are on also gives its warnings.
//
// A line: time to the millisecond, category, level, message:
//     12:04:31.207 vireo.link debug: /dev/ttyUSB0 > 5 bytes "ZGET\r"
// The program's other messages (Qt's own) go where they always went.

#include <QString>

// Installs the log's output; call first thing in main() (again: no-op).
// Lines go to standard error until LogToFile() names a file.
void SetUpLog();

// vireo-cli --verbose: every vireo category at debug, to standard error.
void LogToStandardError();

// vireo-configurator --log FILE: every vireo category at debug, appended to
// `path` with the date; the program's other messages go there too. The
// file's first line names `program` and the system it runs on. False, with
// the system's reason in `error`, when the file cannot be opened for
// writing (a FIFO nobody reads is refused rather than waited on); the log
// then stays as it was.
bool LogToFile(const QString& path, const QString& program, QString* error);
