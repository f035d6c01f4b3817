// Writes what StandardErrorConsole() (cli/win/Console) finds to the file
// given as the argument: "console COLUMNS" or "no console".
// scripts/ci-windows.sh runs it under Wine with standard error on a file
// and on a terminal of a known width.

#include "cli/win/Console.h"

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2)
        return 2;
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out)
        return 1;
    int columns = 0;
    if (StandardErrorConsole(&columns))
        std::fprintf(out, "console %d\n", columns);
    else
        std::fprintf(out, "no console\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
