#pragma once
// The link's log (category "vireo.link"): at debug level every byte on the
// wire both ways, the waits and what ended them, the port's opens and
// closes; warnings when the port fails. Off unless switched on (LogOutput.h).
// Every line names its port, so lines of ports run side by side on threads
// can be told apart.

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcLink)

// A device name as log lines show it: decoded through the code page, its
// control characters escaped (a name cannot break a log line);
// "(no port)" for an empty name.
QString PortLogName(const QByteArray& deviceName);
