#include "cli/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString reason(const QString& path, const QString& what)
{
    return QStringLiteral("%1: %2").arg(path, what);
}

#ifdef Q_OS_UNIX

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

// Under /dev or /proc: the system's devices and processes, never a place
// for a settings file.
bool isSystemPath(const QString& absolutePath)
{
    const QString clean = QDir::cleanPath(absolutePath);
    for (const QLatin1String root : {QLatin1String("/dev"), QLatin1String("/proc")}) {
        if (clean == root || clean.startsWith(root + u'/'))
            return true;
    }
    return false;
}

// Follows `path` and every symlink it leads to; true when one of them lies
// in /dev or /proc. A chain too long to follow counts as leading there.
bool leadsIntoSystem(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        // The directories on the way may be links too: judge where they lead.
        const QString directory = QFileInfo(QFileInfo(current).absolutePath()).canonicalFilePath();
        if (isSystemPath(current) || (!directory.isEmpty() && isSystemPath(directory)))
            return true;
        const QFileInfo info(current);
        if (!info.isSymLink())
            return false;
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            return false;
        current = target;
    }
    return true;
}

#endif

} // namespace

QString InputFileProblem(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode))
        return reason(path, kindOf(info.st_mode) + QStringLiteral(", not a file"));
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return reason(path, QStringLiteral("not a file"));
#endif
    return {};
}

QString OutputFileProblem(const QString& path)
{
    const QFileInfo file(path);
#ifdef Q_OS_UNIX
    if (leadsIntoSystem(path))
        return reason(path, QStringLiteral("leads into /dev or /proc: a settings file is written only to a "
                                           "regular file"));
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return reason(path, kindOf(info.st_mode) + QStringLiteral(": a settings file replaces only a regular "
                                                                      "file"));
    } else if (errno != ENOENT) {
        return reason(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
#else
    if (file.exists() && !file.isFile())
        return reason(path, QStringLiteral("not a file: a settings file replaces only a regular file"));
#endif
    // The new file is made beside the one it replaces (or beside the link's
    // target, which is what gets replaced).
    const QFileInfo target(file.exists()      ? file.canonicalFilePath()
                           : file.isSymLink() ? file.symLinkTarget()
                                              : file.absoluteFilePath());
    const QFileInfo directory(target.absolutePath());
    if (!directory.isDir())
        return reason(path, QStringLiteral("the directory %1 does not exist").arg(directory.filePath()));
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(directory.filePath()).constData(), W_OK | X_OK) != 0)
        return reason(path, QStringLiteral("the directory %1 is not writable").arg(directory.filePath()));
#else
    if (!directory.isWritable())
        return reason(path, QStringLiteral("the directory %1 is not writable").arg(directory.filePath()));
#endif
    return {};
}

QString OutputDirectoryProblem(const QString& path)
{
    const QFileInfo info(path);
#ifdef Q_OS_UNIX
    if (leadsIntoSystem(path))
        return reason(path, QStringLiteral("lies in /dev or /proc"));
#endif
    if (info.exists() && !info.isDir())
        return reason(path, QStringLiteral("not a directory"));
    return {};
}

QString PrepareOutputDirectory(const QString& path)
{
    if (!QDir().mkpath(path))
        return reason(path, QStringLiteral("cannot create the directory"));
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(path).constData(), W_OK | X_OK) != 0)
        return reason(path, QStringLiteral("the directory is not writable"));
#else
    if (!QFileInfo(path).isWritable())
        return reason(path, QStringLiteral("the directory is not writable"));
#endif
    return {};
}
