// Writes a Russian line to standard output through WriteToConsole()
// (cli/win/Console) and what became of it to the file given as the argument:
// "console" when the console took the text, "no console" otherwise.
// scripts/ci-windows.sh runs it under Wine on a terminal, whose output it
// reads back, and with standard output on a file.

#include "cli/win/Console.h"

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2)
        return 2;
    const wchar_t text[] = L"Настройки прочитаны.\n";
    const bool console = WriteToConsole(false, text, static_cast<unsigned long>(std::wcslen(text)));
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out)
        return 1;
    std::fputs(console ? "console\n" : "no console\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
