#pragma once
// A firmware image file (.ROM): a prefix that is never read, the payload that
// goes to the boot loader, and a 4-byte trailer L, least significant byte
// first, that counts the payload and the trailer together:
//
//     [ prefix : F - L ][ payload : L - 4 ][ L : 4 ]      (F: file size)
//
// Nothing else is interpreted: no magic, version or checksum.
//
// The file is opened read-only for as long as the object holds it open; a
// transfer opens it anew at every greeting attempt and closes it when the
// attempt fails or the transfer ends.

#include <QFile>
#include <QString>

class FirmwareImage
{
public:
    static constexpr int BlockSize = 262;
    static constexpr int TrailerSize = 4;
    // The smallest usable trailer: one whole block and the trailer itself.
    static constexpr quint32 MinimumLength = BlockSize + TrailerSize;

    // Opens `path` read-only, reads the trailer and leaves the read position
    // at the payload's start. Returns false with *error set to a message for
    // the installer (the file is then closed) when the file cannot be opened
    // or read, is shorter than 4 bytes, or its trailer is greater than the
    // file or smaller than 266.
    bool open(const QString& path, QString* error);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // Opens and checks the image as open() does, and closes it again.
    static bool check(const QString& path, QString* error);

    // Reads the next block from the current position: 262 bytes, fewer only
    // where the file ends. Returns false when the file yields fewer bytes
    // than that (it was shortened meanwhile, or reading failed).
    bool readBlock(QByteArray* block);

    qint64 fileSize() const { return fileSize_; }       // F
    quint32 trailerLength() const { return length_; }   // L
    qint64 payloadOffset() const { return fileSize_ - length_; }
    quint32 payloadLength() const { return length_ - TrailerSize; }
    quint32 wholeBlocks() const { return payloadLength() / BlockSize; } // N
    quint32 tailLength() const { return payloadLength() % BlockSize; }  // R

private:
    bool fail(QString* error, const QString& message);

    QFile file_;
    qint64 fileSize_ = 0;
    quint32 length_ = 0;
};
