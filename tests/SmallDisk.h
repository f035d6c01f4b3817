#pragma once
// A small file system of the test's own, to fill up: a tmpfs mounted in a
// private mount namespace, seen by this process alone and gone with it.
// Only root may make one (CI runs as root); elsewhere the tests that need
// it are skipped. Make it first thing in main(), before any thread starts:
// the namespace then holds the whole process.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class SmallDisk
{
public:
    explicit SmallDisk(int kib)
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("a file system of its own needs root");
            return;
        }
        char folder[] = "/tmp/vireo-small-disk-XXXXXX";
        if (!::mkdtemp(folder)) {
            why_ = QStringLiteral("mkdtemp: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        folder_ = folder;
        const QByteArray size = "size=" + QByteArray::number(kib) + "k";
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", folder, "tmpfs", 0, size.constData()) != 0) {
            why_ = QStringLiteral("no private tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        path_ = QString::fromLocal8Bit(folder);
    }

    ~SmallDisk()
    {
        if (!path_.isEmpty())
            ::umount2(folder_.constData(), MNT_DETACH);
        if (!folder_.isEmpty())
            ::rmdir(folder_.constData());
    }

    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Where it is mounted; empty when there is none (why() says why).
    QString path() const { return path_; }
    QString why() const { return why_; }

    // Fills what is left of it with a file named `name`.
    bool fill(const QString& name) const
    {
        QFile filler(QDir(path_).filePath(name));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) > 0) {}
        return true;
    }

private:
    QByteArray folder_;
    QString path_;
    QString why_;
};
