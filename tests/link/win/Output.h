#pragma once
// Output of the Windows test programs: UTF-8 lines on standard output, "\n"
// only, for the script that runs them under Wine to compare.

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

inline std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

// Standard output in binary mode: "\n", not "\r\n".
inline void BinaryOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

inline void PrintLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}
