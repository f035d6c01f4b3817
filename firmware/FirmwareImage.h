#pragma once
// A firmware image file (.ROM): a prefix that is never read, the payload that
// goes to the boot loader, and a 4-byte trailer L, least significant byte
// first, that counts the payload and the trailer together:
//
//     [ prefix : F - L ][ payload : L - 4 ][ L : 4 ]      (F: file size)
//
// Nothing else is interpreted: no magic, version or checksum.
//
// The image is read into memory once, when it is loaded and checked; a
// transfer sends from memory, so a file changed or shortened meanwhile can
// no longer change what goes out.

#include "link/Result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class FirmwareImage
{
public:
    static constexpr int BlockSize = 262;
    static constexpr int TrailerSize = 4;
    // The smallest usable trailer: one whole block and the trailer itself.
    static constexpr quint32 MinimumLength = BlockSize + TrailerSize;
    // Far above any real firmware; a larger file is no image of this reader.
    static constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

    // Reads the whole file at `path` and checks it. Refused, with a message
    // for the installer that names the file, when the file is not a regular
    // file (a FIFO or device is refused without waiting on it), cannot be
    // opened or read, is larger than MaximumFileSize or shorter than 4
    // bytes, or its trailer is greater than the file or smaller than 266.
    static Result<FirmwareImage> load(const QString& path);

    // Frame `index` of the payload: whole block `index` (0 .. N - 1), or for
    // index N, when the payload has a short tail, the rest of the file from
    // the tail on -- the tail and the first trailer bytes, at most 262.
    QByteArrayView block(quint32 index) const;

    const QByteArray& fileBytes() const { return bytes_; } // the whole file, as loaded
    qint64 fileSize() const { return bytes_.size(); }      // F
    quint32 trailerLength() const { return length_; }      // L
    qint64 payloadOffset() const { return fileSize() - length_; }
    quint32 payloadLength() const { return length_ - TrailerSize; }
    quint32 wholeBlocks() const { return payloadLength() / BlockSize; } // N
    quint32 tailLength() const { return payloadLength() % BlockSize; }  // R

private:
    QByteArray bytes_;
    quint32 length_ = 0;
};
