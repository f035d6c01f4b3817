#pragma once
// The link benchmarks' line: the program's serial component opened at 9600
// baud on a fresh pseudo-terminal, whose master plays the reader.

#include "link/SerialComm.h"
#include "sim/PseudoTerminal.h"

#include <QFile>

#include <cstdio>

// Opens `line` and then `com` on its slave. False, with the reason on
// standard error, when either cannot be opened.
inline bool OpenPortOnPseudoTerminal(PseudoTerminal& line, SerialComm& com)
{
    if (const CommandResult made = line.open(PseudoTerminal::Slave::KeptOpen); !made.succeeded()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(made.message));
        return false;
    }
    com.SetBaudrate(9600);
    com.SetDeviceName(QFile::encodeName(line.slavePath()));
    if (const CommandResult opened = com.Open(); !opened.succeeded()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(line.slavePath()), qPrintable(opened.message));
        return false;
    }
    return true;
}
