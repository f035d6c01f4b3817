#include "link/DeviceEvents.h"

#include "link/PortsLog.h"

#include <QTimer>

#if defined(Q_OS_WIN)
#include "link/WindowsDeviceEvents.h"
#elif defined(Q_OS_LINUX)
#include "link/DirectoryEvents.h"
#include "link/UdevEvents.h"
#endif

namespace {

class PollingEvents : public DeviceEvents
{
public:
    explicit PollingEvents(int intervalMs)
    {
        timer_.setInterval(intervalMs);
        connect(&timer_, &QTimer::timeout, this, &DeviceEvents::devicesChanged);
        timer_.start();
    }
    QString means() const override { return QStringLiteral("a scan every %1 ms").arg(timer_.interval()); }

private:
    QTimer timer_;
};

// The means of this system, or null (said why in the log).
std::unique_ptr<DeviceEvents> systemEvents()
{
#if defined(Q_OS_WIN)
    if (auto events = WindowsDeviceEvents::watch(); events.succeeded())
        return std::move(events).value();
    else
        qCWarning(lcPorts).noquote() << "no WM_DEVICECHANGE:" << events.failure().message;
#elif defined(Q_OS_LINUX)
    if (!UdevEvents::udevRuns())
        qCInfo(lcPorts) << "udevd is not running: watching /dev instead";
    else if (auto events = UdevEvents::watch(); events.succeeded())
        return std::move(events).value();
    else
        qCWarning(lcPorts).noquote() << "no udev monitor:" << events.failure().message;
    if (auto events = DirectoryEvents::watch(QStringLiteral("/dev")); events.succeeded())
        return std::move(events).value();
    else
        qCWarning(lcPorts).noquote() << "no inotify on /dev:" << events.failure().message;
#endif
    return nullptr;
}

} // namespace

std::unique_ptr<DeviceEvents> PollingDeviceEvents(int intervalMs)
{
    return std::make_unique<PollingEvents>(intervalMs);
}

std::unique_ptr<DeviceEvents> SystemDeviceEvents()
{
    std::unique_ptr<DeviceEvents> events = systemEvents();
    if (!events)
        events = PollingDeviceEvents(1000);
    qCInfo(lcPorts).noquote() << "the port list follows the plug through" << events->means();
    return events;
}
