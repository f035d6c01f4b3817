#pragma once
// A /sys of the test's own: an empty tmpfs mounted over /sys in a private
// mount namespace, seen by this process and the programs it starts, gone
// with them. The test lays out in it the devices it needs (a USB adapter
// without its port, the tty behind a pseudo-terminal's number), and the
// window and vireo-cli read it as they read the system's. Only root may make
// one (CI runs as root); elsewhere the tests that need it are skipped. Make
// it first thing in main(), before any thread starts: the namespace then
// holds the whole process.

#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class PrivateSysfs
{
public:
    PrivateSysfs()
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("a /sys of its own needs root");
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/sys", "tmpfs", 0, "size=1m") != 0) {
            why_ = QStringLiteral("no private /sys: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        mounted_ = true;
    }

    PrivateSysfs(const PrivateSysfs&) = delete;
    PrivateSysfs& operator=(const PrivateSysfs&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }

    // Empties it again.
    void clear() const
    {
        if (!mounted_)
            return;
        const QDir sys(QStringLiteral("/sys"));
        for (const QString& entry : sys.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            if (!QDir(sys.filePath(entry)).removeRecursively())
                QFile::remove(sys.filePath(entry));
    }

private:
    bool mounted_ = false;
    QString why_;
};
