#pragma once
// Serial ports arriving and leaving on Windows, as WM_DEVICECHANGE tells.
//
// A hidden top-level window of its own hears the system's broadcasts -- a
// port arrived or went (DBT_DEVTYP_PORT, with its name), the device tree
// changed (DBT_DEVNODES_CHANGED) -- and, registered with
// RegisterDeviceNotification, the arrival and removal of every serial-port
// interface (GUID_DEVINTERFACE_COMPORT), which some drivers announce only
// so. (A message-only window would hear no broadcasts.)
//
// The window belongs to the thread that starts the watch: the callback runs
// on that thread while it dispatches messages (Qt's event loop does), and
// that thread stops the watch.
//
// Plain Win32, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

struct DeviceChange
{
    enum class Kind {
        Arrival,
        Removal,
        TreeChanged, // something was added or removed; the message says not what
    };
    Kind kind = Kind::TreeChanged;
    std::wstring port; // the port's name (COM7) where the message gives it
};

// What one WM_DEVICECHANGE means for serial ports; nothing for the rest (a
// volume, another kind of interface, a query). An arrival or removal whose
// header is missing or too short counts as the tree changed; a port's name
// is read no further than the header's size says.
std::optional<DeviceChange> DecodeDeviceChange(WPARAM wParam, LPARAM lParam);

// "arrival COM7", "removal", "tree changed": for the log and the tests.
std::wstring DeviceChangeText(const DeviceChange& change);

class DeviceChangeWatch
{
public:
    using Callback = std::function<void(const DeviceChange&)>;

    DeviceChangeWatch() = default;
    ~DeviceChangeWatch(); // stops
    DeviceChangeWatch(const DeviceChangeWatch&) = delete;
    DeviceChangeWatch& operator=(const DeviceChangeWatch&) = delete;

    // Makes the window and registers it for serial-port interfaces: empty
    // when started, else the system's reason why the window cannot be made
    // (nothing is held then). A failed registration is no failure (the
    // broadcasts still come): portInterfacesRegistered() tells. Started
    // already: stops first.
    [[nodiscard]] std::wstring start(Callback callback);
    // Unregisters and destroys the window: no callback after it. Not from
    // inside the callback. Again, or never started: nothing happens.
    void stop();

    HWND window() const { return window_; }
    bool portInterfacesRegistered() const { return notification_ != nullptr; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Callback callback_;
    HWND window_ = nullptr;
    HDEVNOTIFY notification_ = nullptr;
};
