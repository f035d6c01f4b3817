#pragma once
// Firmware images for the tests: prefix, payload, then the 4-byte
// little-endian trailer that counts payload and trailer.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

inline QByteArray trailerBytes(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(length, bytes.data());
    return bytes;
}

inline QByteArray imageBytes(const QByteArray& payload, const QByteArray& prefix = {})
{
    return prefix + payload + trailerBytes(quint32(payload.size() + 4));
}

// A payload whose bytes differ from block to block and within a block.
inline QByteArray countingPayload(int size)
{
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i)
        payload[i] = char((i * 7 + i / 262) & 0xFF);
    return payload;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
