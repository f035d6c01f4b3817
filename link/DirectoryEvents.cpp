#include "link/DirectoryEvents.h"

#include "link/PortsLog.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

Result<std::unique_ptr<DirectoryEvents>> DirectoryEvents::watch(const QString& directory)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return CommandResult{CommandResult::Failed, qt_error_string(errno)};
    const uint32_t mask =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(fd, QFile::encodeName(directory).constData(), mask) < 0) {
        const QString reason = qt_error_string(errno);
        ::close(fd);
        return CommandResult{CommandResult::Failed, reason};
    }
    return std::unique_ptr<DirectoryEvents>(new DirectoryEvents(fd, directory));
}

DirectoryEvents::DirectoryEvents(int fd, const QString& directory)
    : fd_(fd), directory_(directory), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &DirectoryEvents::readEvents);
}

DirectoryEvents::~DirectoryEvents()
{
    notifier_->setEnabled(false);
    ::close(fd_);
}

QString DirectoryEvents::means() const
{
    return QStringLiteral("inotify on %1").arg(directory_);
}

void DirectoryEvents::readEvents()
{
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    bool watchEnded = false;
    for (;;) {
        const ssize_t length = ::read(fd_, buffer, sizeof buffer);
        if (length <= 0)
            break; // EAGAIN: all read
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                watchEnded = true;
            else
                changed = true; // a name made, removed or moved; or IN_Q_OVERFLOW: some were lost
            if (event->len > 0)
                qCDebug(lcPorts).noquote() << directory_ << "changed:" << QFile::decodeName(event->name);
        }
    }
    if (watchEnded) {
        // Nothing more will come: no reason to keep listening.
        qCWarning(lcPorts).noquote() << directory_ << "is no longer watched: it was removed or moved";
        notifier_->setEnabled(false);
        changed = true;
    }
    if (changed)
        Q_EMIT devicesChanged();
}
