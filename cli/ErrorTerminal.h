#pragma once
// Standard error as a terminal, for progress lines that are redrawn in
// place: only on a terminal (Windows: a console) does that work; in a log
// file or a pipe every redraw would stay as a line of its own.

struct ErrorTerminal
{
    bool inPlace = false; // lines can be redrawn with CR and the ANSI cursor sequences
    int columns = 80;     // its width, where it tells one
};

ErrorTerminal StandardErrorTerminal();
