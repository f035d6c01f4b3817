#include "cli/UserFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include "cli/win/FileKind.h"
#else
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString reason(const QString& path, const QString& what)
{
    return QStringLiteral("%1: %2").arg(path, what);
}

#ifdef Q_OS_WIN

FileCheck kindOf(const QString& path)
{
    return WindowsFileKind(QDir::toNativeSeparators(path).toStdWString());
}

QString kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory:
        return QStringLiteral("a directory");
    case FileKind::Device:
        return QStringLiteral("a device");
    case FileKind::Pipe:
        return QStringLiteral("a pipe");
    default:
        return QCoreApplication::translate("UserFiles", "not a regular file");
    }
}

// The reason when no file can be made in `directory`, else empty.
QString unwritable(const QString& path, const QString& directory, const QString& what)
{
    unsigned long error = 0;
    if (CanCreateFilesIn(QDir::toNativeSeparators(directory).toStdWString(), &error))
        return {};
    return reason(
        path,
        QCoreApplication::translate("UserFiles", "%1 is not writable (%2)").arg(what, qt_error_string(int(error))));
}

#else

QString kindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QCoreApplication::translate("UserFiles", "not a regular file");
}

// Under /dev or /proc: the system's devices and processes, never a place
// for a file vireo-cli writes.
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

QString unwritable(const QString& path, const QString& directory, const QString& what)
{
    if (::access(QFile::encodeName(directory).constData(), W_OK | X_OK) == 0)
        return {};
    return reason(path, QCoreApplication::translate("UserFiles", "%1 is not writable").arg(what));
}

#endif

// Where the settings file for `path` is made: beside the file it replaces,
// or beside the link's target, which is what gets replaced.
QString outputDirectory(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo target(file.exists()      ? file.canonicalFilePath()
                           : file.isSymLink() ? file.symLinkTarget()
                                              : file.absoluteFilePath());
    return target.absolutePath();
}

} // namespace

QString InputFileProblem(const QString& path)
{
#ifdef Q_OS_WIN
    const FileCheck check = kindOf(path);
    if (check.kind != FileKind::Regular && check.kind != FileKind::Missing && check.kind != FileKind::Unknown)
        return reason(path, kindName(check.kind) + QStringLiteral(", not a file"));
#else
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode))
        return reason(path, kindName(info.st_mode) + QStringLiteral(", not a file"));
#endif
    return {};
}

QString OutputFileProblem(const QString& path, LinkAtName links)
{
    if (links == LinkAtName::Refuse && QFileInfo(path).isSymLink())
        return reason(
            path, QCoreApplication::translate("UserFiles",
                                              "a symbolic link: a settings file named after a port is never written "
                                              "through a link"));
#ifdef Q_OS_WIN
    const FileCheck check = kindOf(path);
    if (check.kind == FileKind::Unknown)
        return reason(path, qt_error_string(int(check.error)));
    if (check.kind != FileKind::Regular && check.kind != FileKind::Missing)
        return reason(path, kindName(check.kind)
                                + QCoreApplication::translate("UserFiles", ": vireo-cli replaces only a regular file"));
#else
    if (leadsIntoSystem(path))
        return reason(path, QCoreApplication::translate(
                                "UserFiles", "leads into /dev or /proc: vireo-cli writes only to a regular file"));
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return reason(path,
                          kindName(info.st_mode)
                              + QCoreApplication::translate("UserFiles", ": vireo-cli replaces only a regular file"));
    } else if (errno != ENOENT) {
        return reason(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
#endif
    switch (CheckReplacement(path, links)) {
    case ReplaceRefusal::ForeignLink:
        return reason(path,
                      QCoreApplication::translate("UserFiles",
                                                  "a symbolic link in a shared directory that belongs to another user: "
                                                  "not followed"));
    case ReplaceRefusal::LinkLoop:
        return reason(path, QCoreApplication::translate("UserFiles", "too many levels of symbolic links"));
    case ReplaceRefusal::ReadOnly:
        return reason(path, QCoreApplication::translate("UserFiles", "a read-only file: it is not replaced"));
    default: // a symlink at the name and a file of another kind are refused above
        break;
    }
    const QString directory = outputDirectory(path);
    if (!QFileInfo(directory).isDir())
        return reason(path, QCoreApplication::translate("UserFiles", "the directory %1 does not exist").arg(directory));
    return unwritable(path, directory, QCoreApplication::translate("UserFiles", "the directory ") + directory);
}

QString OutputDirectoryProblem(const QString& path)
{
#ifdef Q_OS_WIN
    const FileCheck check = kindOf(path);
    if (check.kind == FileKind::Device)
        return reason(path, QStringLiteral("a device, not a directory"));
    if (check.kind == FileKind::Regular || check.kind == FileKind::Pipe)
        return reason(path, QStringLiteral("not a directory"));
#else
    if (leadsIntoSystem(path))
        return reason(path, QCoreApplication::translate("UserFiles", "lies in /dev or /proc"));
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return reason(path, QStringLiteral("not a directory"));
#endif
    return {};
}

QString PrepareOutputDirectory(const QString& path)
{
    if (!QDir().mkpath(path))
        return reason(path, QCoreApplication::translate("UserFiles", "cannot create the directory"));
    return unwritable(path, path, QCoreApplication::translate("UserFiles", "the directory"));
}
