/*
 * Asks the system whether standard error is a terminal and how wide it is.
 */
#include "cli/ErrorTerminal.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "cli/win/Console.h"
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

ErrorTerminal StandardErrorTerminal()
{
    ErrorTerminal terminal;
    int columns = 0;
#ifdef Q_OS_WIN
    terminal.inPlace = StandardErrorConsole(&columns);
#else
    terminal.inPlace = isatty(STDERR_FILENO);
    winsize size{};
    if (terminal.inPlace && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0)
        columns = size.ws_col;
#endif
    // A terminal may report 0 columns; the default of 80 then stays.
    if (columns > 1)
        terminal.columns = columns;
    return terminal;
}
