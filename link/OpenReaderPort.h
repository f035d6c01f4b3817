#pragma once
// The shared port-opening procedure of the reader commands, and the fixed
// pauses between port operations.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class SerialLine;
class WaitClock;

struct OpenPortOptions
{
    // Runs between setting the baud rate and the second pause (the check view
    // attaches its terminal here).
    std::function<void()> afterBaudrate;
    // Extra pause between setting the device name and opening (firmware: 100).
    int pauseBeforeOpenMs = 0;
};

// Close, pause 100 ms, 9600 baud, [afterBaudrate], pause 100 ms, device name,
// [extra pause], open (OpenPort). Done, or NotOpened with "Ошибка открытия "
// followed by the device name and, on the next line, why; the port then
// stays closed.
CommandResult OpenReaderPort(SerialLine& com, const QByteArray& portName, const OpenPortOptions& options = {});

// Opens `com` with the device name and baud rate it holds. Done, or
// NotOpened with `firstWords`, the device name and, on the next line, the
// reason the system gave (OpenFailureMessage).
CommandResult OpenPort(SerialLine& com, const QString& firstWords);

// A fixed pause of `ms` milliseconds between port operations, on `clock`
// (the line's). It waits in a nested event loop, as the exchange's waits
// do: the window stays live (the running command's busy state keeps other
// commands out), the port's events run, and a line's thread takes its stop
// at once. Never shorter than `ms`, also while the program quits.
void Pause(WaitClock& clock, int ms);
