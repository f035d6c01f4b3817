#include "sim/PseudoTerminal.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString systemError(const char* call)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(errno)));
}

bool makeRaw(int fd)
{
    termios raw{};
    if (::tcgetattr(fd, &raw) != 0)
        return false;
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B9600);
    ::cfsetospeed(&raw, B9600);
    return ::tcsetattr(fd, TCSANOW, &raw) == 0;
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    close();
}

CommandResult PseudoTerminal::open(Slave slave)
{
    close();
    const auto fail = [this](const char* call) {
        const QString text = systemError(call);
        close();
        return CommandResult{CommandResult::Failed, text};
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0)
        return fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return fail("grantpt/unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0)
        return fail("ptsname_r");
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = OpenRawTerminal(slavePath_);
    if (slave_ < 0)
        return fail("open slave");
    if (slave == Slave::Closed) {
        ::close(slave_);
        slave_ = -1;
    }
    return {};
}

void PseudoTerminal::close()
{
    for (int* fd : {&slave_, &master_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

int PseudoTerminal::releaseMaster()
{
    const int master = master_;
    master_ = -1;
    return master;
}

int OpenRawTerminal(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (!makeRaw(fd)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
