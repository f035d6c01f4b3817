#pragma once
// vireo-configurator --log FILE: the log for support in a file.

#include <QString>

class TForm1;

// Sends the whole log (link/LogOutput.h) to `path`, appended. When the file
// cannot be opened or written, says so in a message that names the file and
// the system's reason, and returns false.
bool StartLogFile(const QString& path);

// The file StartLogFile writes the log to (its absolute path), or empty while
// there is none.
QString LogFilePath();

// Should writing the log file fail later (a full disk), the log stops and
// `form` says so once, in a message after the reader command running then
// has ended.
void ReportLogFileFailures(TForm1& form);
