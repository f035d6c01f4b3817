#pragma once
// Device nodes coming and going in a directory (/dev), as inotify tells:
// a node made or removed, a name moved in or out. Works without udevd, and
// costs nothing while the directory stays as it is. Linux only.

#include "link/DeviceEvents.h"

class QSocketNotifier;

class DirectoryEvents : public DeviceEvents
{
    Q_OBJECT
public:
    // Null, with the system's reason in *error, when inotify cannot watch
    // `directory` (no such directory, or the user's inotify instances or
    // watches are all taken).
    static std::unique_ptr<DirectoryEvents> watch(const QString& directory, QString* error = nullptr);
    ~DirectoryEvents() override;

    QString means() const override;

private:
    DirectoryEvents(int fd, const QString& directory);
    void readEvents();

    int fd_;
    QString directory_;
    QSocketNotifier* notifier_;
};
