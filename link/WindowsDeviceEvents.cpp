#include "link/WindowsDeviceEvents.h"

#include "link/PortsLog.h"
#include "link/win/DeviceChangeWatch.h"

WindowsDeviceEvents::WindowsDeviceEvents() : watch_(std::make_unique<DeviceChangeWatch>())
{
}

WindowsDeviceEvents::~WindowsDeviceEvents() = default;

Result<std::unique_ptr<WindowsDeviceEvents>> WindowsDeviceEvents::watch()
{
    std::unique_ptr<WindowsDeviceEvents> events(new WindowsDeviceEvents);
    WindowsDeviceEvents* self = events.get();
    const std::wstring failure = events->watch_->start([self](const DeviceChange& change) {
        qCDebug(lcPorts).noquote() << "WM_DEVICECHANGE:" << DeviceChangeText(change);
        Q_EMIT self->devicesChanged();
    });
    if (!failure.empty())
        return CommandResult{CommandResult::Failed, QString::fromStdWString(failure)};
    if (!events->watch_->portInterfacesRegistered())
        qCWarning(lcPorts) << "RegisterDeviceNotification failed: only the system's broadcasts are heard";
    return events;
}

QString WindowsDeviceEvents::means() const
{
    return QStringLiteral("WM_DEVICECHANGE");
}
