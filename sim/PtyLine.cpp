#include "sim/PtyLine.h"

#include "sim/PseudoTerminal.h"
#include "sim/SimulatorCore.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using std::chrono::nanoseconds;

// While no port is open on the line, how often to look whether one is: the
// master cannot be waited on then (it reports the hang-up without end).
constexpr std::chrono::milliseconds LineCheckInterval{5};

CommandResult systemFailure(const char* what)
{
    return {CommandResult::Failed,
            QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)))};
}

} // namespace

void PtyLine::wake()
{
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

QString PtyLine::portPath() const
{
    std::lock_guard lock(mutex_);
    return linkPath_.isEmpty() ? slavePath_ : linkPath_;
}

CommandResult PtyLine::start(const QString& linkPath)
{
    // The slave is not kept open: the master's hang-up then tells when no
    // port is open on the line.
    PseudoTerminal line;
    if (const CommandResult opened = line.open(PseudoTerminal::Slave::Closed); !opened.succeeded())
        return opened;
    const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0)
        return systemFailure("eventfd");
    const auto fail = [wake](const CommandResult& failure) {
        ::close(wake);
        return failure;
    };

    const QByteArray name = QFile::encodeName(line.slavePath());
    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        struct stat existing
        {};
        if (::lstat(link.constData(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode))
                return fail({CommandResult::Failed, QStringLiteral("%1 exists and is not a symlink").arg(linkPath)});
            ::unlink(link.constData()); // a stale link of an earlier run
        }
        if (::symlink(name.constData(), link.constData()) != 0)
            return fail(systemFailure("symlink"));
    }

    {
        std::lock_guard lock(mutex_);
        master_ = line.releaseMaster();
        wake_ = wake;
        slavePath_ = line.slavePath();
        linkPath_ = linkPath;
        core_.plugIn(now());
    }
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return {};
}

void PtyLine::stop()
{
    if (thread_.joinable()) {
        stopping_ = true;
        wake();
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    if (master_ >= 0)
        pullLine();
    if (wake_ >= 0)
        ::close(wake_);
    wake_ = -1;
}

void PtyLine::run()
{
    const OutputScheduler::Write write = [this](const char* bytes, qsizetype count) -> std::optional<qsizetype> {
        const ssize_t n = ::write(master_, bytes, size_t(count));
        if (n >= 0)
            return qsizetype(n);
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        return std::nullopt;
    };
    while (!stopping_.load()) {
        const bool open = portOpenOnLine();
        OutputScheduler::Turn turn;
        {
            std::lock_guard lock(mutex_);
            if (core_.lineOpen && !open)
                dropUndelivered();
            const SimTime at = now();
            turn = core_.serve(at, open, write);
            if (!open && (!turn.nextDue || *turn.nextDue > at + LineCheckInterval))
                turn.nextDue = at + LineCheckInterval;
        }

        // While no port is open the master reports a hang-up on every poll:
        // then only the wake-up and the clock are waited on.
        pollfd fds[2] = {{open ? master_ : -1, short(POLLIN | (turn.blocked ? POLLOUT : 0)), 0}, {wake_, POLLIN, 0}};
        timespec timeout{};
        timespec* timeoutPointer = nullptr;
        if (turn.nextDue) {
            const nanoseconds left = std::max(nanoseconds(0), *turn.nextDue - now());
            timeout.tv_sec = time_t(left.count() / 1'000'000'000);
            timeout.tv_nsec = long(left.count() % 1'000'000'000);
            timeoutPointer = &timeout;
        }
        if (::ppoll(fds, 2, timeoutPointer, nullptr) < 0 && errno != EINTR)
            break;

        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard lock(mutex_);
                if (core_.take(buffer, n, now())) {
                    pullLine();
                    return;
                }
            }
        }
    }
}

// A port is open on the slave when the master reports no hang-up, or while
// it still holds what the port wrote before it closed.
bool PtyLine::portOpenOnLine() const
{
    pollfd line{master_, POLLIN, 0};
    if (::poll(&line, 1, 0) < 0)
        return false;
    return (line.revents & POLLIN) || !(line.revents & POLLHUP);
}

// What the reader sent that nobody has read is lost: what already sits in
// the slave's input is flushed through a descriptor of the slave's own,
// closed again at once. (What waits to be sent the reader forgets itself.)
void PtyLine::dropUndelivered()
{
    const int slave = ::ioctl(master_, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave >= 0) {
        ::tcflush(slave, TCIFLUSH);
        ::close(slave);
    }
    ::tcflush(master_, TCOFLUSH);
}

// The line goes away: the master closes (the port open on the slave sees a
// hang-up) and the link is removed, if it is still ours.
void PtyLine::pullLine()
{
    if (!linkPath_.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath_);
        char target[256];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, n) == slavePath_.toLocal8Bit())
            ::unlink(link.constData());
    }
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    core_.pull();
}
