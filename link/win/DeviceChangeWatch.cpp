#include "link/win/DeviceChangeWatch.h"

#include <dbt.h>

#include <cstddef>

namespace {

const wchar_t WindowClass[] = L"VireoDeviceChangeWatch";

// {86E0D1E0-8089-11D0-9CE4-08003E301F73}: the interface every serial port's
// driver should offer (ntddser.h's GUID_DEVINTERFACE_COMPORT).
const GUID PortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};

DeviceChange::Kind kindOf(WPARAM wParam)
{
    return wParam == DBT_DEVICEARRIVAL ? DeviceChange::Kind::Arrival : DeviceChange::Kind::Removal;
}

// The port's name: the characters the header's size holds, up to a NUL.
std::wstring portNameOf(const DEV_BROADCAST_HDR* header)
{
    const std::size_t nameOffset = offsetof(DEV_BROADCAST_PORT_W, dbcp_name);
    if (header->dbch_size <= nameOffset)
        return {};
    const auto* name = reinterpret_cast<const DEV_BROADCAST_PORT_W*>(header)->dbcp_name;
    const std::size_t room = (header->dbch_size - nameOffset) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < room && name[length] != L'\0')
        ++length;
    return std::wstring(name, length);
}

// What the system says of its last error, without the line end it adds.
std::wstring lastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return reason;
}

} // namespace

std::optional<DeviceChange> DecodeDeviceChange(WPARAM wParam, LPARAM lParam)
{
    if (wParam == DBT_DEVNODES_CHANGED)
        return DeviceChange{};
    if (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE)
        return std::nullopt;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (!header || header->dbch_size < sizeof(DEV_BROADCAST_HDR))
        return DeviceChange{};
    switch (header->dbch_devicetype) {
    case DBT_DEVTYP_PORT:
        return DeviceChange{kindOf(wParam), portNameOf(header)};
    case DBT_DEVTYP_DEVICEINTERFACE: {
        if (header->dbch_size < offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name))
            return DeviceChange{};
        const auto* device = reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header);
        if (!IsEqualGUID(device->dbcc_classguid, PortInterface))
            return std::nullopt;
        return DeviceChange{kindOf(wParam), {}};
    }
    default:
        return std::nullopt;
    }
}

std::wstring DeviceChangeText(const DeviceChange& change)
{
    switch (change.kind) {
    case DeviceChange::Kind::Arrival:
        return change.port.empty() ? L"arrival" : L"arrival " + change.port;
    case DeviceChange::Kind::Removal:
        return change.port.empty() ? L"removal" : L"removal " + change.port;
    case DeviceChange::Kind::TreeChanged:
        break;
    }
    return L"tree changed";
}

DeviceChangeWatch::~DeviceChangeWatch()
{
    stop();
}

std::wstring DeviceChangeWatch::start(Callback callback)
{
    stop();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DeviceChangeWatch::windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return lastErrorText();
    callback_ = std::move(callback);
    // Top-level (no parent) and never shown: broadcasts reach it.
    window_ = CreateWindowExW(0, WindowClass, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (!window_) {
        const std::wstring reason = lastErrorText();
        callback_ = nullptr;
        return reason;
    }
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = PortInterface;
    notification_ = RegisterDeviceNotificationW(window_, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    return {};
}

void DeviceChangeWatch::stop()
{
    if (notification_)
        UnregisterDeviceNotification(notification_);
    notification_ = nullptr;
    if (window_)
        DestroyWindow(window_);
    window_ = nullptr;
    callback_ = nullptr;
}

LRESULT CALLBACK DeviceChangeWatch::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_DEVICECHANGE) {
        auto* watch = reinterpret_cast<DeviceChangeWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (watch && watch->callback_) {
            if (const std::optional<DeviceChange> change = DecodeDeviceChange(wParam, lParam))
                watch->callback_(*change);
        }
        return TRUE; // grants a query (a device asking to be removed)
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
