#pragma once
// A real full disk for a test: a 64 KiB tmpfs mounted over a folder, filled
// up. The mount lives in a mount namespace of this test process's own, so
// nobody else sees it, and the programs the test starts (forked from this
// thread) see it too. Needs root (CI runs as root); as an ordinary user the
// process would need a user namespace, which a process with threads (as
// every QtTest program is, measured: EINVAL) cannot enter: the test is then
// skipped, saying so.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk
{
public:
    FullDisk() = default;
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk()
    {
        if (!folder_.isEmpty())
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }

    // Mounts the tmpfs over the existing folder `folder`. Empty when done,
    // else why it cannot be done (for QSKIP).
    QString mount(const QString& folder)
    {
        if (::geteuid() != 0)
            return QStringLiteral(
                "a full disk needs root: a mount namespace of its own, with a tiny tmpfs (a "
                "user namespace is no way out: a process with threads cannot enter one)");
        // Once per process: the namespace, with nothing propagating back.
        static const QString entered = [] {
            if (::unshare(CLONE_NEWNS) != 0)
                return QStringLiteral("unshare(CLONE_NEWNS): %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("mount --make-rprivate /: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return QString();
        }();
        if (!entered.isEmpty())
            return entered;
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            return QStringLiteral("mount -t tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        folder_ = folder;
        return {};
    }

    // Takes every byte that is left: true when the disk is then full.
    bool fill() const
    {
        const QByteArray name = QFile::encodeName(folder_ + QStringLiteral("/filler"));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, '\0');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {}
        while (::write(fd, block.constData(), 1) > 0) {}
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    QString folder_;
};
