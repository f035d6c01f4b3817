// Opens each port name given on the command line the way the serial port
// opens it on Windows -- CreateFileW on WindowsDevicePath(name), read and
// write, not shared, overlapped -- and writes the name into it. Prints one
// line a name: the name, a TAB, the device path, a TAB, "ok" or "failed".
// scripts/ci-windows.sh maps the port names to files in the Wine prefix and
// checks the lines and what reached each file.

#include "link/win/DevicePath.h"
#include "tests/link/win/Output.h"

namespace {

bool WriteTo(const std::wstring& path, const std::string& bytes)
{
    const HANDLE port = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    BOOL ok = WriteFile(port, bytes.data(), DWORD(bytes.size()), &written, &overlapped);
    if (!ok && GetLastError() == ERROR_IO_PENDING)
        ok = GetOverlappedResult(port, &overlapped, &written, TRUE);
    CloseHandle(overlapped.hEvent);
    CloseHandle(port);
    return ok && written == bytes.size();
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    BinaryOutput();
    for (int i = 1; i < argc; ++i) {
        const std::wstring name = argv[i];
        const std::wstring path = WindowsDevicePath(name);
        const bool ok = WriteTo(path, Utf8(name));
        PrintLine(Utf8(name) + '\t' + Utf8(path) + '\t' + (ok ? "ok" : "failed"));
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
