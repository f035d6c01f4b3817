#pragma once
// The files a user names on vireo-cli's command line, checked before any
// port is touched. Each function returns why the file cannot be used, or an
// empty string when it can; the reason starts with the path as given.

#include "files/FileReplacement.h"

#include <QString>

// On Windows a device name ("NUL", "CON", "COM1.cfg", also as the last
// component of a path) and a device path ("\\.\COM3") count as devices, and
// a named pipe as a FIFO; see cli/win/FileKind.

// --config FILE, --image FILE: must be a regular file (after symlinks) when
// it exists, so that a FIFO, a device, a directory or a socket is refused at
// once instead of hanging in open or reading a device. A missing file is no
// problem here: its reader reports it.
QString InputFileProblem(const QString& path);

// read -o FILE and report -o FILE, and the files of read -o DIR: the file
// is written to a new file beside FILE, which then replaces it (see
// files/FileReplacement.h), so FILE must be a regular file the user may
// write or not exist yet, its directory must exist and be writable, and
// neither FILE nor any symlink on the way to it may lead into /dev or /proc
// (/dev/stdout is standard output, a device node is a device: neither is a
// file to replace). A symlink at FILE is followed (the file it leads to is
// replaced) only with LinkAtName::Follow, and not when the system would not
// follow it either (somebody else's link in a shared directory such as
// /tmp). On Windows a path that cannot be looked at (access denied, a name
// such as "a?b") is refused with the system's reason.
QString OutputFileProblem(const QString& path, LinkAtName links = LinkAtName::Follow);

// read -o DIR (several ports): DIR must be a directory or not exist yet (it
// is then created), outside /dev and /proc (on Windows: no device). A
// directory that cannot be created or written shows when it is made
// (PrepareOutputDirectory).
QString OutputDirectoryProblem(const QString& path);

// Creates DIR (with its parents) when missing; the reason when it cannot be
// created or is not writable.
QString PrepareOutputDirectory(const QString& path);
