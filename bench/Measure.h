#pragma once
// What the benchmarks measure of their own process: processor time and
// peak memory, from the system's accounting; and how busy the machine was.

#include <QFile>
#include <QString>

#include <sys/resource.h>

// Processor time (user and system) used so far, in seconds: by the whole
// process (RUSAGE_SELF) or by the calling thread only (RUSAGE_THREAD).
inline double CpuSeconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    ::getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The system's load average over the last minute, as /proc/loadavg gives it:
// other programs on the machine slow a benchmark down, and its figures are
// only meaningful on a quiet machine.
inline QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 0);
}

// The most memory the process has held at once so far, in MiB.
inline double PeakMemoryMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}
