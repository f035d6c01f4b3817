#pragma once
// Where the explanations of a refused port read the system's own tables:
// the real ones, or a test's trees laid out the same way.

#include <QString>

struct SystemPaths
{
    QString proc = QStringLiteral("/proc"); // processes, their descriptors and locks
    QString sys = QStringLiteral("/sys");   // devices
    QString root;                           // prefix to /etc, /run, /usr/lib, /lib (udev's rules); empty: /
    long long ownPid = 0;                   // the process whose descriptors do not count; 0: this one
};
