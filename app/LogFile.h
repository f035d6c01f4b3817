#pragma once
// vireo-configurator --log FILE: the log for support in a file.

#include <QString>

// Sends the whole log (link/LogOutput.h) to `path`, appended. When the file
// cannot be opened, says so in a message that names the file and the
// system's reason, and returns false.
bool StartLogFile(const QString& path);

// The file StartLogFile writes the log to (its absolute path), or empty while
// there is none.
QString LogFilePath();
