#include "link/WindowsDeviceEvents.h"

#include "link/PortsLog.h"
#include "link/win/DeviceChangeWatch.h"

WindowsDeviceEvents::WindowsDeviceEvents() : watch_(std::make_unique<DeviceChangeWatch>())
{
}

WindowsDeviceEvents::~WindowsDeviceEvents() = default;

std::unique_ptr<WindowsDeviceEvents> WindowsDeviceEvents::watch(QString* error)
{
    std::unique_ptr<WindowsDeviceEvents> events(new WindowsDeviceEvents);
    WindowsDeviceEvents* self = events.get();
    unsigned long code = 0;
    const bool started = events->watch_->start(
        [self](const DeviceChange& change) {
            qCDebug(lcPorts).noquote() << "WM_DEVICECHANGE:" << DeviceChangeText(change);
            Q_EMIT self->devicesChanged();
        },
        &code);
    if (!started) {
        if (error)
            *error = qt_error_string(int(code));
        return nullptr;
    }
    if (!events->watch_->portInterfacesRegistered())
        qCWarning(lcPorts) << "RegisterDeviceNotification failed: only the system's broadcasts are heard";
    return events;
}

QString WindowsDeviceEvents::means() const
{
    return QStringLiteral("WM_DEVICECHANGE");
}
