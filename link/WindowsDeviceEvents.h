#pragma once
// Serial devices coming and going on Windows, as WM_DEVICECHANGE tells
// (link/win/DeviceChangeWatch): the hidden window's messages come with the
// event loop's, so nothing runs while nothing is plugged. Windows only.

#include "link/DeviceEvents.h"
#include "link/Result.h"

class DeviceChangeWatch;

class WindowsDeviceEvents : public DeviceEvents
{
    Q_OBJECT
public:
    // Failed, with the system's reason, when the window cannot be made.
    static Result<std::unique_ptr<WindowsDeviceEvents>> watch();
    ~WindowsDeviceEvents() override;

    QString means() const override;

private:
    WindowsDeviceEvents();

    std::unique_ptr<DeviceChangeWatch> watch_;
};
