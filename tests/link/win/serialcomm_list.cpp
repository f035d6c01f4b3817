// Prints what ReadSerialCommMap() finds, one value a line: the device path,
// a TAB, the port name, in UTF-8 and in the order returned.
// scripts/ci-windows.sh runs it under Wine and compares the lines with the
// values it put into the registry.

#include "link/win/SerialCommMap.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

} // namespace

int wmain()
{
    _setmode(_fileno(stdout), _O_BINARY); // "\n", not "\r\n"
    for (const SerialCommValue& value : ReadSerialCommMap()) {
        const std::string line = Utf8(value.device) + '\t' + Utf8(value.port) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
