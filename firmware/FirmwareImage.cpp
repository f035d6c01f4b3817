/*
 * Loads a firmware file into memory, checks the length stored in its last four bytes and hands out
 * the payload in frames. Frame positions are counted back from the end of the file by that length,
 * so a load must succeed before frames are requested. A failed load leaves the image empty.
 */
#include "firmware/FirmwareImage.h"

#include "firmware/RegularFile.h"

#include <QDir>
#include <QtEndian>

// Callers build their messages from bytes_ and length_ before this runs, so clearing both here
// does not spoil the sizes quoted.
bool FirmwareImage::fail(QString* error, const QString& message)
{
    bytes_.clear();
    length_ = 0;
    if (error)
        *error = message;
    return false;
}

bool FirmwareImage::load(const QString& path, QString* error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString why;
    switch (ReadRegularFile(path, MaximumFileSize, &bytes_, &why)) {
    case FileRead::Done:
        break;
    case FileRead::NotRegular:
        return fail(error, QStringLiteral("Не удаётся открыть файл прошивки «%1»: это не обычный файл.").arg(shown));
    case FileRead::TooLarge:
        return fail(error, QStringLiteral("Файл прошивки «%1» слишком большой: больше %2 МиБ.")
                               .arg(shown)
                               .arg(MaximumFileSize / (1024 * 1024)));
    case FileRead::Failed:
        return fail(error, QStringLiteral("Не удаётся открыть файл прошивки «%1»: %2.").arg(shown, why));
    }
    if (bytes_.size() < TrailerSize)
        return fail(error,
                    QStringLiteral("Файл прошивки «%1» слишком короткий: %2 байт.").arg(shown).arg(bytes_.size()));

    length_ = qFromLittleEndian<quint32>(bytes_.constData() + bytes_.size() - TrailerSize);
    // Keeps payloadOffset() from going negative; L may equal the file size, which means an empty
    // prefix.
    if (length_ > bytes_.size())
        return fail(error, QStringLiteral("Файл прошивки «%1» повреждён: длина прошивки в конце файла "
                                          "(%2 байт) больше самого файла (%3 байт).")
                               .arg(shown)
                               .arg(length_)
                               .arg(bytes_.size()));
    if (length_ < MinimumLength)
        return fail(error, QStringLiteral("Файл прошивки «%1» не годится: длина прошивки в конце файла "
                                          "%2 байт, а нужно не меньше %3 (хотя бы один блок).")
                               .arg(shown)
                               .arg(length_)
                               .arg(MinimumLength));
    return true;
}

bool FirmwareImage::check(const QString& path, QString* error)
{
    FirmwareImage image;
    return image.load(path, error);
}

QByteArrayView FirmwareImage::block(quint32 index) const
{
    // With a 600-byte file and L = 530 the payload starts at 70, so block 2 starts at 594 and
    // holds 6 bytes: a 2-byte tail and the trailer.
    const qint64 from = payloadOffset() + qint64(index) * BlockSize;
    if (from >= fileSize())
        return {};
    // The view points into bytes_, so it must not be used after the image is reloaded or
    // destroyed.
    return QByteArrayView(bytes_).sliced(from, qMin<qint64>(BlockSize, fileSize() - from));
}
