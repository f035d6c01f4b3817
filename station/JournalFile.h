#pragma once
// The station's journal on the disk: lines only ever added, each one on
// the disk before the next reader is told done. A line that cannot be
// written whole is taken back, so a full disk never leaves half a line that
// the next one would be glued to.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class JournalFile
{
public:
    // Opens `path` for adding lines. A new or empty file gets the header
    // (JournalHeader) first; an existing one must begin with it, so that
    // the lines of another file are never mixed with the station's.
    // NotWritten (or Refused: not a journal, not a regular file) with the
    // message for the installer.
    CommandResult open(const QString& path);
    QString path() const { return file_.fileName(); }

    // Adds `line` (JournalLine) and syncs it to the disk. NotWritten with
    // the message when that failed; the file then ends as before.
    CommandResult append(const QByteArray& line);

private:
    CommandResult put(const QByteArray& bytes);
    CommandResult failed(const QString& reason, CommandResult::End end = CommandResult::NotWritten) const;

    QFile file_;
};
