#pragma once
// Reading a whole file that must be a plain file on disk: a FIFO, a device
// or a folder given by mistake is refused without opening it for a read that
// could block or touch hardware.

#include <QByteArray>
#include <QString>

enum class FileRead {
    Done,
    NotRegular, // a folder, FIFO, device, socket
    TooLarge,   // more than the limit
    Failed,     // could not be opened or read; the reason is given
};

struct RegularFileRead
{
    FileRead result = FileRead::Done;
    QByteArray bytes; // the file, when Done
    QString why;      // Failed: the system's reason, in the installer's words
};

// Reads the file at `path`, at most `maxSize` bytes.
RegularFileRead ReadRegularFile(const QString& path, qint64 maxSize);
