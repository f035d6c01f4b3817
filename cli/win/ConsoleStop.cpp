#include "cli/win/ConsoleStop.h"

#include <windows.h>

#include <atomic>

namespace {

// Set by the first event. Made once and kept until the process ends: a
// handler already running when the catching ends may still set it.
HANDLE stopEvent()
{
    static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

std::atomic<int> received{0};
std::atomic<bool> catching{false};

int stopOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return StopInterrupt;
    case CTRL_CLOSE_EVENT:
        return StopHangUp;
    default: // CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT
        return StopTerminate;
    }
}

} // namespace

void* StartConsoleStop()
{
    const HANDLE event = stopEvent();
    if (!event)
        return nullptr;
    ResetEvent(event);
    received = 0;
    if (!SetConsoleCtrlHandler(ConsoleStopHandler, TRUE))
        return nullptr;
    catching = true;
    return event;
}

int ConsoleStopReceived()
{
    return received;
}

void EndConsoleStop()
{
    if (catching.exchange(false))
        SetConsoleCtrlHandler(ConsoleStopHandler, FALSE);
}

int __stdcall ConsoleStopHandler(unsigned long event)
{
    const int stop = stopOf(event);
    int none = 0;
    const bool first = received.compare_exchange_strong(none, stop);
    if (first)
        SetEvent(stopEvent());
    if (stop != StopInterrupt) {
        Sleep(INFINITE); // until the process ends, by its own hand or the system's
        return TRUE;
    }
    return first ? TRUE : FALSE;
}
