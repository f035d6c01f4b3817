#include "link/win/SerialCommMap.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

const wchar_t SerialCommKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";
// The registry's limit on a value name, in characters.
constexpr DWORD MaxValueNameChars = 16383;
// Times one value is read again while it keeps changing size.
constexpr int MaxRetries = 4;

// Closes the key on every way out.
class OpenKey
{
public:
    explicit OpenKey(const wchar_t* path)
    {
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey()
    {
        if (key_)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Registry text data as stored: up to the first NUL, or the whole data when
// the writer left the terminator out.
std::wstring TextOf(const std::vector<BYTE>& data, DWORD bytes)
{
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    const auto nul = text.find(L'\0');
    if (nul != std::wstring::npos)
        text.resize(nul);
    return text;
}

} // namespace

std::vector<SerialCommValue> ReadSerialCommMap()
{
    std::vector<SerialCommValue> values;
    const OpenKey key(SerialCommKey);
    if (!key.get())
        return values;

    DWORD maxNameChars = 0, maxDataBytes = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxNameChars,
                         &maxDataBytes, nullptr, nullptr)
        != ERROR_SUCCESS)
        return values;
    std::vector<wchar_t> name(maxNameChars + 1);
    // Never empty: with no buffer the call would report success and no data.
    std::vector<BYTE> data(maxDataBytes + sizeof(wchar_t));

    int retries = 0;
    for (DWORD index = 0;;) {
        DWORD nameChars = DWORD(name.size());
        DWORD dataBytes = DWORD(data.size());
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(key.get(), index, name.data(), &nameChars, nullptr, &type, data.data(), &dataBytes);
        if (result == ERROR_MORE_DATA && retries < MaxRetries) {
            // A value was added or grew since the sizes were taken: retry
            // the same index with room for the longest name and the data.
            ++retries;
            name.resize(MaxValueNameChars + 1);
            data.resize(std::max<size_t>(data.size() * 2, dataBytes));
            continue;
        }
        retries = 0;
        if (result == ERROR_MORE_DATA) { // still changing: leave it out
            ++index;
            continue;
        }
        if (result != ERROR_SUCCESS) // ERROR_NO_MORE_ITEMS, or the key went away
            break;
        ++index;
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            values.push_back({std::wstring(name.data(), nameChars), TextOf(data, dataBytes)});
    }
    return values;
}
