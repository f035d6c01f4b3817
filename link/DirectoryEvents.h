#pragma once
// Device nodes coming and going in a directory (/dev), as inotify tells:
// a node made or removed, a name moved in or out. Works without udevd, and
// costs nothing while the directory stays as it is. Linux only.

#include "link/DeviceEvents.h"
#include "link/Result.h"

class QSocketNotifier;

class DirectoryEvents : public DeviceEvents
{
    Q_OBJECT
public:
    // Failed, with the system's reason, when inotify cannot watch
    // `directory` (no such directory, or the user's inotify instances or
    // watches are all taken).
    static Result<std::unique_ptr<DirectoryEvents>> watch(const QString& directory);
    ~DirectoryEvents() override;

    QString means() const override;

private:
    DirectoryEvents(int fd, const QString& directory);
    void readEvents();

    int fd_;
    QString directory_;
    QSocketNotifier* notifier_;
};
