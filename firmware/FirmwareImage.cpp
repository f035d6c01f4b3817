#include "firmware/FirmwareImage.h"

#include "firmware/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>

namespace {

CommandResult refused(const QString& message)
{
    return {CommandResult::Refused, message};
}

} // namespace

Result<FirmwareImage> FirmwareImage::load(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    FirmwareImage image;
    const RegularFileRead read = ReadRegularFile(path, MaximumFileSize);
    switch (read.result) {
    case FileRead::Done:
        image.bytes_ = read.bytes;
        break;
    case FileRead::NotRegular:
        return refused(
            QCoreApplication::translate("FirmwareImage", "Не удаётся открыть файл прошивки «%1»: это не обычный файл.")
                .arg(shown));
    case FileRead::TooLarge:
        return refused(
            QCoreApplication::translate("FirmwareImage", "Файл прошивки «%1» слишком большой: больше %2 МиБ.")
                .arg(shown)
                .arg(MaximumFileSize / (1024 * 1024)));
    case FileRead::Failed:
        return refused(QCoreApplication::translate("FirmwareImage", "Не удаётся открыть файл прошивки «%1»: %2.")
                           .arg(shown, read.why));
    }
    const qint64 size = image.bytes_.size();
    if (size < TrailerSize)
        return refused(QCoreApplication::translate("FirmwareImage", "Файл прошивки «%1» слишком короткий: %2 байт.")
                           .arg(shown)
                           .arg(size));

    image.length_ = qFromLittleEndian<quint32>(image.bytes_.constData() + size - TrailerSize);
    if (image.length_ > size)
        return refused(QCoreApplication::translate("FirmwareImage",
                                                   "Файл прошивки «%1» повреждён: длина прошивки в конце файла "
                                                   "(%2 байт) больше самого файла (%3 байт).")
                           .arg(shown)
                           .arg(image.length_)
                           .arg(size));
    if (image.length_ < MinimumLength)
        return refused(QCoreApplication::translate("FirmwareImage",
                                                   "Файл прошивки «%1» не годится: длина прошивки в конце файла "
                                                   "%2 байт, а нужно не меньше %3 (хотя бы один блок).")
                           .arg(shown)
                           .arg(image.length_)
                           .arg(MinimumLength));
    return image;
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
