#pragma once
// Who has a device open: every process with a descriptor on it, whatever
// name it opened it by, found by the device's number behind the links in
// /proc/PID/fd. Not every holder takes a lock (a terminal program, a system
// service probing the port), so the locks table alone misses them. The scan
// reads every process's descriptors: it runs only once a port has turned
// out to be busy, never on the way to a normal open.
//
// A process whose descriptors this user may not read (another user's,
// without root) is counted apart, named by what its /proc/PID/comm tells
// everybody; a process that ends while it is looked at is passed over.
// Elsewhere than on Linux nothing is found.

#include "link/DeviceHolder.h"

#include <QList>
#include <QString>

#include <optional>

// A character device by its number, as the system tells devices apart: the
// same device under any of its names (/dev/ttyUSB0, a by-id link, a
// symlink of the user's own).
struct CharDevice
{
    unsigned major = 0;
    unsigned minor = 0;
    bool operator==(const CharDevice&) const = default;
};

// The character device `path` leads to, symlinks followed; nothing when it
// leads nowhere or to anything else.
std::optional<CharDevice> CharDeviceOf(const QString& path);

// "189:4", as sysfs writes a device's number in its `dev` file; nothing for
// anything else.
std::optional<CharDevice> ParseDeviceNumber(const QByteArray& text);

struct DeviceOpeners
{
    QList<DeviceHolder> holders; // with the device open, by process number
    QList<DeviceHolder> hidden;  // not inspectable here: process number and program only
};

// The processes under `procRoot` with a descriptor on `device`, apart from
// the process `ownPid` (0: this one -- its own descriptors are no other
// program's).
DeviceOpeners FindDeviceOpeners(CharDevice device, const QString& procRoot = QStringLiteral("/proc"),
                                long long ownPid = 0);

// The processes under `procRoot` whose program (comm) is `program`, by
// process number: a service that is running, whether or not its
// descriptors can be seen.
QList<long long> ProcessesNamed(const QString& program, const QString& procRoot = QStringLiteral("/proc"));
