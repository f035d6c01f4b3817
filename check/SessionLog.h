#pragma once
// The session log: from the moment it is switched on until it is switched
// off, everything the terminal shows goes into a text file as well, line by
// line as each line is complete, in the view's way at the time (text or hex,
// with or without times). An existing file is added to, never replaced; a
// line with the date and time marks where each recording begins and ends.
// UTF-8, with the system's line ends.

#include "check/OutputRenderer.h"
#include "check/PlainTextSink.h"

#include <QFile>

class SessionLog
{
public:
    // Opens `path` for adding to it and writes the opening line. False with
    // *error (a message for the installer) when that fails; a file made for
    // the log is then removed again.
    bool start(const QString& path, ViewOptions options, QString* error);
    QString path() const { return file_.fileName(); }
    void setOptions(ViewOptions options);

    // Each writes what is complete; false with *error when writing failed
    // (the log is then closed).
    bool received(QByteArrayView bytes, qint64 msecs, QString* error);
    bool typed(QByteArrayView bytes, qint64 msecs, QString* error);
    bool notice(const QString& text, qint64 msecs, QString* error);
    // Writes the line under way and the closing line, syncs and closes the
    // file.
    bool stop(QString* error);

private:
    // Writes and flushes `text`; false with the system's reason.
    bool put(const QString& text, QString* reason);
    // put(), and when that fails the message, and the log is closed.
    bool write(const QString& text, QString* error);
    bool interrupted(const QString& reason, QString* error);

    QFile file_;
    PlainTextSink sink_;
    OutputRenderer renderer_{sink_};
};
