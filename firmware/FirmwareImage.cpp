#include "firmware/FirmwareImage.h"

#include <QDir>
#include <QtEndian>

namespace {

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool FirmwareImage::fail(QString* error, const QString& message)
{
    close();
    if (error)
        *error = message;
    return false;
}

bool FirmwareImage::open(const QString& path, QString* error)
{
    close();
    const QString shown = shownPath(path);
    file_.setFileName(path);
    // Unbuffered: each block is read from the file when it is due, so a file
    // changed under the transfer is noticed rather than sent from a buffer.
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(error, QStringLiteral("Не удаётся открыть файл прошивки «%1».").arg(shown));
    fileSize_ = file_.size();
    if (fileSize_ < TrailerSize)
        return fail(error, QStringLiteral("Файл прошивки «%1» слишком короткий: %2 байт.").arg(shown).arg(fileSize_));

    uchar trailer[TrailerSize];
    if (!file_.seek(fileSize_ - TrailerSize)
        || file_.read(reinterpret_cast<char*>(trailer), TrailerSize) != TrailerSize)
        return fail(error, QStringLiteral("Не удаётся прочитать файл прошивки «%1».").arg(shown));
    length_ = qFromLittleEndian<quint32>(trailer);

    if (length_ > fileSize_)
        return fail(error, QStringLiteral("Файл прошивки «%1» повреждён: длина прошивки в конце файла "
                                          "(%2 байт) больше самого файла (%3 байт).")
                               .arg(shown).arg(length_).arg(fileSize_));
    if (length_ < MinimumLength)
        return fail(error, QStringLiteral("Файл прошивки «%1» не годится: длина прошивки в конце файла "
                                          "%2 байт, а нужно не меньше %3 (хотя бы один блок).")
                               .arg(shown).arg(length_).arg(MinimumLength));
    if (!file_.seek(payloadOffset()))
        return fail(error, QStringLiteral("Не удаётся прочитать файл прошивки «%1».").arg(shown));
    return true;
}

void FirmwareImage::close()
{
    file_.close();
}

bool FirmwareImage::check(const QString& path, QString* error)
{
    FirmwareImage image;
    return image.open(path, error);
}

bool FirmwareImage::readBlock(QByteArray* block)
{
    const qint64 wanted = qMin<qint64>(BlockSize, fileSize_ - file_.pos());
    if (wanted <= 0)
        return false;
    *block = file_.read(wanted);
    return block->size() == wanted;
}
