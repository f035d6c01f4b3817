#include "link/UdevEvents.h"

#include "link/PortsLog.h"

#include <QSocketNotifier>

#include <cerrno>
#include <libudev.h>
#include <unistd.h>

bool UdevEvents::udevRuns()
{
    // udevd's control socket: libudev's own test for a running udevd.
    return ::access("/run/udev/control", F_OK) == 0;
}

Result<std::unique_ptr<UdevEvents>> UdevEvents::watch()
{
    udev* context = ::udev_new();
    if (!context)
        return CommandResult{CommandResult::Failed, qt_error_string(errno)};
    // "udev": events after udevd's rules; the kernel's own come earlier,
    // before the device node is ready for a program.
    udev_monitor* monitor = ::udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || ::udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0
        || ::udev_monitor_enable_receiving(monitor) < 0) {
        const QString reason = qt_error_string(errno);
        if (monitor)
            ::udev_monitor_unref(monitor);
        ::udev_unref(context);
        return CommandResult{CommandResult::Failed, reason};
    }
    return std::unique_ptr<UdevEvents>(new UdevEvents(context, monitor));
}

UdevEvents::UdevEvents(udev* context, udev_monitor* monitor)
    : context_(context), monitor_(monitor),
      notifier_(new QSocketNotifier(::udev_monitor_get_fd(monitor), QSocketNotifier::Read, this))
{
    connect(notifier_, &QSocketNotifier::activated, this, &UdevEvents::readEvents);
}

UdevEvents::~UdevEvents()
{
    notifier_->setEnabled(false);
    ::udev_monitor_unref(monitor_);
    ::udev_unref(context_);
}

QString UdevEvents::means() const
{
    return QStringLiteral("udev");
}

void UdevEvents::readEvents()
{
    bool changed = false;
    // The monitor's socket does not block: every event waiting, then none.
    while (udev_device* device = ::udev_monitor_receive_device(monitor_)) {
        const char* action = ::udev_device_get_action(device);
        const char* node = ::udev_device_get_devnode(device);
        qCDebug(lcPorts) << "udev:" << (action ? action : "?") << (node ? node : ::udev_device_get_syspath(device));
        changed = true;
        ::udev_device_unref(device);
    }
    if (changed)
        Q_EMIT devicesChanged();
}
