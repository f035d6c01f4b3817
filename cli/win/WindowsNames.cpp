#include "cli/win/WindowsNames.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

wchar_t upperAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
}

// `text` equals `upper` (written in capitals) regardless of ASCII case.
bool equalsIgnoringCase(std::wstring_view text, std::wstring_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (upperAscii(text[i]) != upper[i])
            return false;
    }
    return true;
}

bool startsWithIgnoringCase(std::wstring_view text, std::wstring_view upper)
{
    return text.size() >= upper.size() && equalsIgnoringCase(text.substr(0, upper.size()), upper);
}

bool hasSeparator(std::wstring_view text)
{
    for (const wchar_t c : text) {
        if (isSeparator(c))
            return true;
    }
    return false;
}

// "\\?\" and "\??\": handed to the system without normalising ('/' is no
// separator there).
bool isVerbatimPrefix(std::wstring_view path)
{
    return path.size() >= 4 && (path.substr(0, 4) == L"\\\\?\\" || path.substr(0, 4) == L"\\??\\");
}

// Two separators, '.' or '?', a separator: a local device path, normalised
// by the system like "\\.\" (or a bare "\\." / "\\?", the device root).
bool isLocalDevicePrefix(std::wstring_view path)
{
    if (path.size() < 3 || !isSeparator(path[0]) || !isSeparator(path[1]) || (path[2] != L'.' && path[2] != L'?'))
        return false;
    return path.size() == 3 || isSeparator(path[3]);
}

} // namespace

std::wstring_view LastPathComponent(std::wstring_view path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (isSeparator(path[i]) || (i == 1 && path[i] == L':'))
            start = i + 1;
    }
    return path.substr(start);
}

std::wstring_view DeviceNameStem(std::wstring_view fileName)
{
    std::wstring_view stem = fileName.substr(0, fileName.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ')
        stem.remove_suffix(1);
    return stem;
}

bool IsWindowsDeviceName(std::wstring_view fileName)
{
    const std::wstring_view stem = DeviceNameStem(fileName);
    for (const std::wstring_view name : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
        if (equalsIgnoringCase(stem, name))
            return true;
    }
    if (stem.size() != 4 || !(startsWithIgnoringCase(stem, L"COM") || startsWithIgnoringCase(stem, L"LPT")))
        return false;
    const wchar_t number = stem[3];
    return (number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' || number == L'\u00B3';
}

bool IsDeviceNamespacePath(std::wstring_view path)
{
    if (isVerbatimPrefix(path)) {
        const std::wstring_view rest = path.substr(4);
        if (!hasSeparator(rest))
            return true;
        const std::wstring_view root = rest.substr(0, rest.find(L'\\'));
        return equalsIgnoringCase(root, L"GLOBALROOT");
    }
    return isLocalDevicePrefix(path);
}

std::wstring PortDeviceName(std::wstring_view port)
{
    if (!hasSeparator(port))
        return std::wstring(port);
    if (isVerbatimPrefix(port) || isLocalDevicePrefix(port)) {
        const std::wstring_view name = port.substr(std::min<size_t>(4, port.size()));
        if (!name.empty() && !hasSeparator(name))
            return std::wstring(name);
    }
    return {};
}
