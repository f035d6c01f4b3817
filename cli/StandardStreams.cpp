#include "cli/StandardStreams.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>
#endif

void HoldStandardStreams()
{
#ifndef Q_OS_WIN
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: `fd` itself, the ones below being open.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
#endif
}
