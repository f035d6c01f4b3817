/*
 * Tells a console from other streams by whether GetConsoleMode succeeds on the standard handle,
 * which is looked up afresh on each call.
 */
#include "cli/win/Console.h"

#include <windows.h>

bool StandardErrorConsole(int* columns)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE || !GetConsoleMode(error, &mode))
        return false;
    if (!(mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING)
        && !SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        return false;
    // The window's edges are both inclusive, hence the 1 added below: columns 0 to 79 make a width
    // of 80.
    CONSOLE_SCREEN_BUFFER_INFO information{};
    if (!GetConsoleScreenBufferInfo(error, &information))
        return false;
    *columns = information.srWindow.Right - information.srWindow.Left + 1;
    return true;
}

bool WriteToConsole(bool standardError, const wchar_t* text, unsigned long length)
{
    const HANDLE stream = GetStdHandle(standardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE || !GetConsoleMode(stream, &mode))
        return false;
    while (length > 0) {
        DWORD written = 0;
        // One call may take only part of the text, so the loop goes on from there; zero units
        // written counts as failure, or it would never end.
        if (!WriteConsoleW(stream, text, length, &written, nullptr) || written == 0)
            return false;
        text += written;
        length -= written;
    }
    return true;
}
