#pragma once
// Serial devices coming and going, as udev's device events tell: the
// monitor's socket is watched by the event loop, so nothing runs while
// nothing is plugged. An event comes once udevd has finished with the
// device (its rules, permissions and links). Linux with udevd only.

#include "link/DeviceEvents.h"
#include "link/Result.h"

struct udev;
struct udev_monitor;
class QSocketNotifier;

class UdevEvents : public DeviceEvents
{
    Q_OBJECT
public:
    // True when udevd runs here: without it (many containers and CI
    // machines) the monitor would hear nothing.
    static bool udevRuns();
    // Failed, with the system's reason, when no monitor can be had.
    static Result<std::unique_ptr<UdevEvents>> watch();
    ~UdevEvents() override;

    QString means() const override;

private:
    UdevEvents(udev* context, udev_monitor* monitor);
    void readEvents();

    udev* context_;
    udev_monitor* monitor_;
    QSocketNotifier* notifier_;
};
