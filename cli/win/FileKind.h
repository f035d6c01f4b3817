#pragma once
// What a path names on Windows, found before vireo-cli reads or replaces a
// file the user named: a file, a directory, or a device that only looks
// like a file ("NUL", "COM1.cfg", "\\.\COM3").
//
// Plain Win32, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

#include <string>

enum class FileKind {
    Missing, // nothing there (the file or a directory on its way)
    Regular, // a file on a disk
    Directory,
    Device, // a device name or device path, or a handle to a device
    Pipe,   // a named pipe
    Unknown // could not be found out; `error` says why
};

struct FileCheck
{
    FileKind kind = FileKind::Unknown;
    unsigned long error = 0; // the Win32 error of an Unknown
};

// What `path` is. A device name (IsWindowsDeviceName of its last component)
// or a device namespace path (IsDeviceNamespacePath) is a Device at once,
// without being opened: opening a serial port can signal the reader. Any
// other path is opened for its attributes only (no read or write access,
// shared with every other user, following links) and judged by the handle:
// GetFileType, then whether it is a directory.
//
// Errors: a path that does not exist, or whose directory does not, gives
// Missing; any other failure to open (access denied, a name Windows cannot
// take such as "a?b") gives Unknown with the Win32 error.
FileCheck WindowsFileKind(const std::wstring& path);

// Whether a new file can be made in `directory`, found by making one (a
// hidden temporary file, deleted when closed) as the settings file will be
// made there. On false, `error` holds the Win32 error: access denied, a
// missing directory, a full disk.
bool CanCreateFilesIn(const std::wstring& directory, unsigned long* error);
