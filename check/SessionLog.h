#pragma once
// The session log: from the moment it is switched on until it is switched
// off, everything the terminal shows goes into a text file as well, line by
// line as each line is complete, in the view's way at the time (text or hex,
// with or without times). An existing file is added to, never replaced; a
// line with the date and time marks where each recording begins and ends.
// UTF-8, with the system's line ends.

#include "check/OutputRenderer.h"
#include "check/PlainTextSink.h"
#include "link/CommandResult.h"

#include <QFile>

class SessionLog
{
public:
    // Opens `path` for adding to it and writes the opening line. NotWritten,
    // with a message for the installer, when that fails; a file made for
    // the log is then removed again.
    CommandResult start(const QString& path, ViewOptions options);
    QString path() const { return file_.fileName(); }
    void setOptions(ViewOptions options);

    // Each writes what is complete; NotWritten, with the message, when
    // writing failed (the log is then closed).
    CommandResult received(QByteArrayView bytes, qint64 msecs);
    CommandResult typed(QByteArrayView bytes, qint64 msecs);
    CommandResult notice(const QString& text, qint64 msecs);
    // Writes the line under way and the closing line, syncs and closes the
    // file.
    CommandResult stop();

private:
    // Writes and flushes `text`; NotWritten with the system's reason.
    CommandResult put(const QString& text);
    // put(), and when that fails the message, and the log is closed.
    CommandResult write(const QString& text);
    CommandResult interrupted(const QString& reason);

    QFile file_;
    PlainTextSink sink_;
    OutputRenderer renderer_{sink_};
};
