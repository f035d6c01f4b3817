#pragma once
// Who holds a device: the process that has locked it -- a reader's port
// locked by another vireo-configurator or vireo-cli (SerialComm locks every
// port it opens). On Linux the system's table of file locks (/proc/locks)
// names the process, and /proc/PID its program and command line. Elsewhere
// nothing is known: every function returns nothing.

#include <QString>

#include <optional>

// A file as the locks table names it: the file system's device numbers and
// the file's inode.
struct FileIdentity
{
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct DeviceHolder
{
    long long pid = 0;   // 0: the lock's holder is not visible from here
    QString program;     // its short name (comm); empty when unknown
    QString commandLine; // as it was started, arguments joined by blanks,
                         // printable, shortened; empty when unknown
};

// The process `pid` as `procRoot`/PID/{comm,cmdline} name it; its program
// and command line stay empty where they cannot be read (the process has
// ended, or hides them).
DeviceHolder DescribeProcess(long long pid, const QString& procRoot = QStringLiteral("/proc"));

// The file `path` leads to, symlinks followed.
std::optional<FileIdentity> FileIdentityOf(const QString& path);

// The holder of a lock on `file`, from `procRoot`/locks and
// `procRoot`/PID/{comm,cmdline}. A lock taken with flock() counts before any
// other kind; a process waiting for a lock holds none. Nothing when no lock
// on the file is listed or the table cannot be read.
std::optional<DeviceHolder> LockHolder(const FileIdentity& file, const QString& procRoot = QStringLiteral("/proc"));

// The holder of a lock on the device at `path`.
std::optional<DeviceHolder> DeviceLockHolder(const QString& path);
