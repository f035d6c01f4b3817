#pragma once
// Serial devices coming and going on Windows, as WM_DEVICECHANGE tells
// (link/win/DeviceChangeWatch): the hidden window's messages come with the
// event loop's, so nothing runs while nothing is plugged. Windows only.

#include "link/DeviceEvents.h"

class DeviceChangeWatch;

class WindowsDeviceEvents : public DeviceEvents
{
    Q_OBJECT
public:
    // Null, with the system's reason in *error, when the window cannot be made.
    static std::unique_ptr<WindowsDeviceEvents> watch(QString* error = nullptr);
    ~WindowsDeviceEvents() override;

    QString means() const override;

private:
    WindowsDeviceEvents();

    std::unique_ptr<DeviceChangeWatch> watch_;
};
