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

// Reads the file at `path` into *bytes (emptied on failure). *why gets the
// system's reason, in the installer's words, when the result is Failed.
FileRead ReadRegularFile(const QString& path, qint64 maxSize, QByteArray* bytes, QString* why);
