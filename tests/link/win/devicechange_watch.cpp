// Drives DeviceChangeWatch as the system would, and prints one line for each
// step: what the callback heard, or what the window is. scripts/ci-windows.sh
// runs it under Wine and compares the lines. Device arrival itself cannot be
// made under Wine: the messages are sent to the watch's window, and one is
// broadcast from another thread, as the system broadcasts.

#include "link/win/DeviceChangeWatch.h"
#include "tests/link/win/Output.h"

#include <dbt.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

const GUID PortInterface = {0x86E0D1E0, 0x8089, 0x11D0, {0x9C, 0xE4, 0x08, 0x00, 0x3E, 0x30, 0x1F, 0x73}};
const GUID UsbDeviceInterface = {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};

int heard = 0;

void print(const DeviceChange& change)
{
    ++heard;
    PrintLine("heard " + Utf8(DeviceChangeText(change)));
}

// A DEV_BROADCAST_PORT_W of `size` bytes (0: exactly what `name` and its NUL take).
std::vector<char> portMessage(const std::wstring& name, std::size_t size = 0)
{
    const std::size_t whole = offsetof(DEV_BROADCAST_PORT_W, dbcp_name) + (name.size() + 1) * sizeof(wchar_t);
    std::vector<char> bytes(whole, 0);
    auto* port = reinterpret_cast<DEV_BROADCAST_PORT_W*>(bytes.data());
    port->dbcp_size = DWORD(size ? size : whole);
    port->dbcp_devicetype = DBT_DEVTYP_PORT;
    std::memcpy(port->dbcp_name, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    return bytes;
}

DEV_BROADCAST_DEVICEINTERFACE_W interfaceMessage(const GUID& interfaceClass)
{
    DEV_BROADCAST_DEVICEINTERFACE_W message{};
    message.dbcc_size = sizeof message;
    message.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    message.dbcc_classguid = interfaceClass;
    return message;
}

void send(const DeviceChangeWatch& watch, const char* what, WPARAM event, const void* message)
{
    PrintLine(what);
    SendMessageW(watch.window(), WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(message));
}

DWORD WINAPI broadcastTreeChange(void*)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0, SMTO_ABORTIFHUNG, 5000, &result);
    return 0;
}

// Runs the thread's message loop until the callback has been called once
// more, or 5 s have passed.
bool pumpUntilHeard()
{
    const int before = heard;
    const ULONGLONG end = GetTickCount64() + 5000;
    while (heard == before && GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    return heard > before;
}

} // namespace

int wmain()
{
    BinaryOutput();
    DeviceChangeWatch watch;
    if (const std::wstring failure = watch.start(print); !failure.empty()) {
        PrintLine("start failed: " + Utf8(failure));
        return 1;
    }
    PrintLine(std::string("started, ") + (IsWindowVisible(watch.window()) ? "shown" : "hidden") + ", "
              + (GetAncestor(watch.window(), GA_PARENT) == GetDesktopWindow() ? "top-level" : "not top-level")
              + ", port interfaces " + (watch.portInterfacesRegistered() ? "registered" : "not registered"));

    const auto com7 = portMessage(L"COM7");
    send(watch, "port COM7 arrives", DBT_DEVICEARRIVAL, com7.data());
    const auto com12 = portMessage(L"COM12");
    send(watch, "port COM12 leaves", DBT_DEVICEREMOVECOMPLETE, com12.data());
    // The header's size ends the name, whatever follows in memory.
    const auto cut = portMessage(L"COM345", offsetof(DEV_BROADCAST_PORT_W, dbcp_name) + 4 * sizeof(wchar_t));
    send(watch, "port whose name the size cuts to COM3", DBT_DEVICEARRIVAL, cut.data());
    const auto portInterface = interfaceMessage(PortInterface);
    send(watch, "port interface arrives", DBT_DEVICEARRIVAL, &portInterface);
    send(watch, "port interface leaves", DBT_DEVICEREMOVECOMPLETE, &portInterface);
    const auto usbInterface = interfaceMessage(UsbDeviceInterface);
    send(watch, "another interface arrives", DBT_DEVICEARRIVAL, &usbInterface);
    DEV_BROADCAST_HDR volume{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_VOLUME, 0};
    send(watch, "a volume arrives", DBT_DEVICEARRIVAL, &volume);
    DEV_BROADCAST_HDR shortHeader{4, DBT_DEVTYP_PORT, 0};
    send(watch, "an arrival with a short header", DBT_DEVICEARRIVAL, &shortHeader);
    send(watch, "an arrival without a header", DBT_DEVICEARRIVAL, nullptr);
    send(watch, "a removal query", DBT_DEVICEQUERYREMOVE, com7.data());
    send(watch, "the tree changed", DBT_DEVNODES_CHANGED, nullptr);

    PrintLine("the tree changed, broadcast from another thread");
    const HANDLE thread = CreateThread(nullptr, 0, broadcastTreeChange, nullptr, 0, nullptr);
    if (!pumpUntilHeard())
        PrintLine("nothing heard");
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);

    const HWND window = watch.window();
    watch.stop();
    PrintLine(std::string("stopped, window ") + (IsWindow(window) ? "still there" : "gone"));
    send(watch, "port COM7 arrives after the stop", DBT_DEVICEARRIVAL, com7.data());

    if (const std::wstring failure = watch.start(print); !failure.empty()) {
        PrintLine("second start failed: " + Utf8(failure));
        return 1;
    }
    send(watch, "port COM7 arrives after a second start", DBT_DEVICEARRIVAL, com7.data());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
