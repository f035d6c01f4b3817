#include "cli/win/FileKind.h"

#include "cli/win/WindowsNames.h"

#include <windows.h>

FileCheck WindowsFileKind(const std::wstring& path)
{
    if (IsDeviceNamespacePath(path) || IsWindowsDeviceName(LastPathComponent(path)))
        return {FileKind::Device, 0};
    // FILE_FLAG_BACKUP_SEMANTICS: directories open only so.
    const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {FileKind::Missing, 0};
        return {FileKind::Unknown, error};
    }
    FileCheck check;
    switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
        check.kind = FileKind::Device;
        break;
    case FILE_TYPE_PIPE:
        check.kind = FileKind::Pipe;
        break;
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION information{};
        if (GetFileInformationByHandle(handle, &information))
            check.kind =
                information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Directory : FileKind::Regular;
        else
            check.error = GetLastError();
        break;
    }
    default:
        // FILE_TYPE_UNKNOWN: a device of no known kind, or an error.
        check.error = GetLastError();
        check.kind = check.error == NO_ERROR ? FileKind::Device : FileKind::Unknown;
        break;
    }
    CloseHandle(handle);
    return check;
}

bool CanCreateFilesIn(const std::wstring& directory, unsigned long* error)
{
    std::wstring base = directory;
    if (!base.empty() && base.back() != L'\\' && base.back() != L'/')
        base += L'\\';
    base += L".vireo-cli-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    // A name another process (or an earlier run) holds is skipped.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring probe = base + std::to_wstring(attempt) + L".tmp";
        const HANDLE handle =
            CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
            return true;
        }
        *error = GetLastError();
        if (*error != ERROR_FILE_EXISTS && *error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}
