#include "firmware/RegularFile.h"

#include "format/SystemReason.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
RegularFileRead ReadRegularFile(const QString& path, qint64 maxSize)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failed = [](int error) { return RegularFileRead{FileRead::Failed, {}, SystemReason(error)}; };
    struct stat info
    {};
    if (::stat(name.constData(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return {FileRead::NotRegular, {}, {}};
    // Non-blocking, and checked again once open: the path may have been
    // replaced by a FIFO in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    const auto done = [fd](RegularFileRead result) {
        ::close(fd);
        return result;
    };
    if (::fstat(fd, &info) != 0)
        return done(failed(errno));
    if (!S_ISREG(info.st_mode))
        return done({FileRead::NotRegular, {}, {}});
    if (info.st_size > maxSize)
        return done({FileRead::TooLarge, {}, {}});
    // Up to one byte beyond the limit: a file that grew meanwhile is caught.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxSize)
                break;
            bytes.resize(qMin<qsizetype>(got * 2, maxSize + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done(failed(errno));
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxSize)
        return done({FileRead::TooLarge, {}, {}});
    bytes.resize(got);
    return done({FileRead::Done, bytes, {}});
}
#else
RegularFileRead ReadRegularFile(const QString& path, qint64 maxSize)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {FileRead::NotRegular, {}, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileRead::Failed, {}, SystemReason(file.errorString())};
    if (file.size() > maxSize)
        return {FileRead::TooLarge, {}, {}};
    const QByteArray bytes = file.read(maxSize + 1);
    if (bytes.size() > maxSize)
        return {FileRead::TooLarge, {}, {}};
    return {FileRead::Done, bytes, {}};
}
#endif
