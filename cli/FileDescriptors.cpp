#include "cli/FileDescriptors.h"

#include <QtGlobal>

#include <algorithm>

#ifndef Q_OS_WIN
#include <QDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

// Measured on Linux: a running port holds four (its device, the device
// again for its lock, the device's lock file, its thread's event
// notification); the rest is room for what the port's run opens meanwhile
// (a settings file, a firmware image).
constexpr rlim_t PerPort = 5;
// For the program itself beyond what is open now: the standard streams'
// replacements, the signal pipe, files written at the end.
constexpr rlim_t Reserve = 16;

rlim_t openNow()
{
    const qsizetype count = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
    return count > 0 ? rlim_t(count) : 64;
}

} // namespace

#endif

int PortsAtOnce(int wanted)
{
#ifdef Q_OS_WIN
    // No limit: handles are limited only by memory (about 16 million a
    // process), far beyond what any number of ports needs.
    return std::max(wanted, 1);
#else
    rlimit limit{};
    if (wanted <= 1 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::max(wanted, 1);
    const rlim_t base = openNow() + Reserve;
    const rlim_t needed = base + PerPort * rlim_t(wanted);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        const rlim_t raised = limit.rlim_max == RLIM_INFINITY ? needed : std::min(needed, limit.rlim_max);
        if (raised > limit.rlim_cur) {
            rlimit wider = limit;
            wider.rlim_cur = raised;
            if (::setrlimit(RLIMIT_NOFILE, &wider) == 0)
                limit.rlim_cur = raised;
        }
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed)
        return wanted;
    const int fits = limit.rlim_cur > base ? int((limit.rlim_cur - base) / PerPort) : 0;
    const int atOnce = std::max(fits, 1);
    std::fprintf(stderr,
                 "vireo-cli: the limit of %llu open files lets %d of the %d ports run at once; the others wait "
                 "their turn\n",
                 static_cast<unsigned long long>(limit.rlim_cur), atOnce, wanted);
    return atOnce;
#endif
}
