#pragma once
// Where the window and vireo-cli get their line to the reader: a serial
// port (SerialComm), unless a test has put in a line of its own (a reader
// simulated in the program, InProcessSimulator).

#include "link/SerialLine.h"

#include <functional>
#include <memory>

using LineMaker = std::function<std::unique_ptr<SerialLine>()>;

// A new line, on the calling thread. Thread-safe.
std::unique_ptr<SerialLine> MakeLine();
// Tests: every line from now on comes from `maker`; an empty one brings
// back the serial port.
void SetLineMaker(LineMaker maker);
