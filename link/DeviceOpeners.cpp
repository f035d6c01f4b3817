#include "link/DeviceOpeners.h"

#include <QFile>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
bool isProcessNumber(const char* name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

enum class Descriptors { Open, Ended, Hidden, None };

// Whether the process whose /proc folder is `process` has `device` open.
Descriptors descriptorsOn(int process, CharDevice device)
{
    const int fdFolder = ::openat(process, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdFolder < 0)
        return errno == ENOENT || errno == ESRCH ? Descriptors::Ended : Descriptors::Hidden;
    DIR* entries = ::fdopendir(fdFolder);
    if (!entries) {
        ::close(fdFolder);
        return Descriptors::Hidden;
    }
    Descriptors found = Descriptors::None;
    while (const dirent* entry = ::readdir(entries)) {
        struct stat info
        {};
        // The link is followed to the open file itself; a descriptor closed
        // meanwhile simply fails.
        if (entry->d_name[0] == '.' || ::fstatat(::dirfd(entries), entry->d_name, &info, 0) != 0)
            continue;
        if (S_ISCHR(info.st_mode) && ::major(info.st_rdev) == device.major && ::minor(info.st_rdev) == device.minor) {
            found = Descriptors::Open;
            break;
        }
    }
    ::closedir(entries);
    return found;
}
#endif

} // namespace

std::optional<CharDevice> ParseDeviceNumber(const QByteArray& text)
{
    const QList<QByteArray> parts = text.trimmed().split(':');
    if (parts.size() != 2)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    const CharDevice device{parts[0].toUInt(&majorOk, 10), parts[1].toUInt(&minorOk, 10)};
    if (!majorOk || !minorOk)
        return std::nullopt;
    return device;
}

std::optional<CharDevice> CharDeviceOf(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat info
    {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return std::nullopt;
    return CharDevice{::major(info.st_rdev), ::minor(info.st_rdev)};
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

DeviceOpeners FindDeviceOpeners(CharDevice device, const QString& procRoot, long long ownPid)
{
    DeviceOpeners openers;
#ifdef Q_OS_LINUX
    if (ownPid == 0)
        ownPid = ::getpid();
    DIR* processes = ::opendir(QFile::encodeName(procRoot).constData());
    if (!processes)
        return openers;
    while (const dirent* entry = ::readdir(processes)) {
        if (!isProcessNumber(entry->d_name))
            continue;
        const long long pid = QByteArray(entry->d_name).toLongLong();
        if (pid == ownPid)
            continue;
        const int process = ::openat(::dirfd(processes), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (process < 0)
            continue; // ended
        const Descriptors descriptors = descriptorsOn(process, device);
        ::close(process);
        if (descriptors == Descriptors::Open) {
            openers.holders.append(DescribeProcess(pid, procRoot));
        } else if (descriptors == Descriptors::Hidden) {
            DeviceHolder hidden = DescribeProcess(pid, procRoot);
            hidden.commandLine.clear();
            if (!hidden.program.isEmpty()) // an empty name: it has ended meanwhile
                openers.hidden.append(hidden);
        }
    }
    ::closedir(processes);
    const auto byPid = [](const DeviceHolder& a, const DeviceHolder& b) { return a.pid < b.pid; };
    std::sort(openers.holders.begin(), openers.holders.end(), byPid);
    std::sort(openers.hidden.begin(), openers.hidden.end(), byPid);
#else
    Q_UNUSED(device);
    Q_UNUSED(procRoot);
    Q_UNUSED(ownPid);
#endif
    return openers;
}

QList<long long> ProcessesNamed(const QString& program, const QString& procRoot)
{
    QList<long long> found;
#ifdef Q_OS_LINUX
    DIR* processes = ::opendir(QFile::encodeName(procRoot).constData());
    if (!processes)
        return found;
    while (const dirent* entry = ::readdir(processes)) {
        if (!isProcessNumber(entry->d_name))
            continue;
        const long long pid = QByteArray(entry->d_name).toLongLong();
        if (DescribeProcess(pid, procRoot).program == program)
            found.append(pid);
    }
    ::closedir(processes);
    std::sort(found.begin(), found.end());
#else
    Q_UNUSED(program);
    Q_UNUSED(procRoot);
#endif
    return found;
}
