#pragma once
// Standard output and error as a Windows console: progress lines redrawn in
// place, and text that shows right whatever the console's code page.
//
// Plain Win32, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

// Whether standard error is a console on which lines can be redrawn in
// place, and then its width in `columns` (the visible window's, not the
// buffer's). The redrawing uses the ANSI cursor sequences, so the console's
// processing of them (ENABLE_VIRTUAL_TERMINAL_PROCESSING, Windows 10 and
// later) is switched on here; a console that refuses it counts as none.
//
// Not a console: standard error redirected to a file, a pipe or NUL. The
// C library's _isatty() is no test for this: it is true for NUL and for a
// serial port too.
bool StandardErrorConsole(int* columns);

// Writes `length` UTF-16 units of `text` to the console behind standard
// output (or standard error) with WriteConsoleW, so that Cyrillic shows
// right: a console shows bytes in its own code page (866 on a Russian
// Windows), not the program's (1251). False, writing nothing, when the
// stream is no console (redirected to a file, a pipe, NUL); the caller then
// writes bytes.
bool WriteToConsole(bool standardError, const wchar_t* text, unsigned long length);
