// Prints what WindowsFileKind() (cli/win/FileKind) makes of each path given,
// one a line: the path, a TAB, the kind ("missing", "regular", "directory",
// "device", "pipe", or "unknown" and the Win32 error). After "--writable",
// the paths are directories, each followed by "writable" or "not writable"
// and the error, from CanCreateFilesIn().
// scripts/ci-windows.sh runs it under Wine on paths it prepares.

#include "cli/win/FileKind.h"
#include "tests/link/win/Output.h"

namespace {

std::string kindName(const FileCheck& check)
{
    switch (check.kind) {
    case FileKind::Missing:
        return "missing";
    case FileKind::Regular:
        return "regular";
    case FileKind::Directory:
        return "directory";
    case FileKind::Device:
        return "device";
    case FileKind::Pipe:
        return "pipe";
    case FileKind::Unknown:
        break;
    }
    return "unknown " + std::to_string(check.error);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    BinaryOutput();
    bool writable = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring path = argv[i];
        if (path == L"--writable") {
            writable = true;
            continue;
        }
        std::string verdict;
        if (writable) {
            unsigned long error = 0;
            verdict = CanCreateFilesIn(path, &error) ? "writable" : "not writable " + std::to_string(error);
        } else {
            verdict = kindName(WindowsFileKind(path));
        }
        PrintLine(Utf8(path) + '\t' + verdict);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
