#include "link/DeviceHolder.h"

#include "format/PrintableText.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace {

// A command line longer than this is cut: it goes into a message box.
constexpr qsizetype CommandLineShown = 200;
// What is read of a process's files at most.
constexpr qint64 ProcessFileLimit = 64 * 1024;

QByteArray readProcessFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(ProcessFileLimit);
}

// "00:1b:5": the file system's major and minor number in hex, the inode in
// decimal.
std::optional<FileIdentity> parseIdentity(const QByteArray& text)
{
    const QList<QByteArray> parts = text.split(':');
    if (parts.size() != 3)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    bool inodeOk = false;
    FileIdentity identity;
    identity.major = parts[0].toUInt(&majorOk, 16);
    identity.minor = parts[1].toUInt(&minorOk, 16);
    identity.inode = parts[2].toULongLong(&inodeOk, 10);
    if (!majorOk || !minorOk || !inodeOk)
        return std::nullopt;
    return identity;
}

struct LockEntry
{
    long long pid = 0;
    bool flock = false;
};

// One line of the locks table, e.g.
//     1: FLOCK  ADVISORY  WRITE 21761 00:1b:5 0 EOF
//     1: -> FLOCK  ADVISORY  WRITE 21802 00:1b:5 0 EOF   (a waiter)
// when it is a lock held on `file`.
std::optional<LockEntry> heldLockOn(const QByteArray& line, const FileIdentity& file)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 3 || fields.contains("->"))
        return std::nullopt;
    for (qsizetype i = 2; i < fields.size(); ++i) {
        const std::optional<FileIdentity> identity = parseIdentity(fields[i]);
        if (!identity)
            continue;
        if (*identity != file)
            return std::nullopt;
        bool pidOk = false;
        const long long pid = fields[i - 1].toLongLong(&pidOk);
        return LockEntry{pidOk && pid > 0 ? pid : 0, fields[1] == "FLOCK"};
    }
    return std::nullopt;
}

QString commandLineOf(const QByteArray& cmdline)
{
    QList<QByteArray> arguments = cmdline.split('\0');
    while (!arguments.isEmpty() && arguments.last().isEmpty())
        arguments.removeLast();
    QString text = PrintableText(QString::fromLocal8Bit(arguments.join(' ')));
    if (text.size() > CommandLineShown)
        text = text.left(CommandLineShown - 1) + QChar(0x2026); // "…"
    return text;
}

} // namespace

DeviceHolder DescribeProcess(long long pid, const QString& procRoot)
{
    const QString process = procRoot + QLatin1Char('/') + QString::number(pid);
    DeviceHolder holder;
    holder.pid = pid;
    holder.program =
        PrintableText(QString::fromLocal8Bit(readProcessFile(process + QStringLiteral("/comm")).trimmed()));
    holder.commandLine = commandLineOf(readProcessFile(process + QStringLiteral("/cmdline")));
    return holder;
}

std::optional<FileIdentity> FileIdentityOf(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat info
    {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{::major(info.st_dev), ::minor(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

std::optional<DeviceHolder> LockHolder(const FileIdentity& file, const QString& procRoot)
{
    const QByteArray table = readProcessFile(procRoot + QStringLiteral("/locks"));
    std::optional<LockEntry> found;
    for (const QByteArray& line : table.split('\n')) {
        const std::optional<LockEntry> entry = heldLockOn(line, file);
        if (entry && (!found || (entry->flock && !found->flock)))
            found = entry;
    }
    if (!found)
        return std::nullopt;
    return found->pid > 0 ? DescribeProcess(found->pid, procRoot) : DeviceHolder{};
}

std::optional<DeviceHolder> DeviceLockHolder(const QString& path)
{
    const std::optional<FileIdentity> file = FileIdentityOf(path);
    return file ? LockHolder(*file) : std::nullopt;
}
