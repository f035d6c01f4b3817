// Drives the console's stop events (cli/win/ConsoleStop) as vireo-cli meets
// them, for scripts/ci-windows.sh to run under Wine:
//
//   consolestop_run wait READY [again]
//       Catches, creates the file READY, waits up to 60 s for an event,
//       prints "stop N" and ends with 128 + N. With "again" it first
//       creates READY.again and waits 30 s more, printing "not ended" if
//       nothing ended it: a second Ctrl+C must.
//   consolestop_run key REPORT
//       On a console: sends itself Ctrl+C with GenerateConsoleCtrlEvent and
//       writes "Ctrl+C: stop N" to the file REPORT.
//   consolestop_run handler break | close | logoff
//       Calls the handler with that event on a thread of its own, as the
//       system does; prints "stop N", then "handler returned R" or, when it
//       has not returned 300 ms later, "handler holds the process"; for
//       Ctrl+Break calls it once more ("again: handler returned R", where 0
//       leaves the event to the system's default). Ends with 128 + N.

#include "cli/win/ConsoleStop.h"
#include "tests/link/win/Output.h"

#include <string>

namespace {

bool createFile(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// The first event within `milliseconds`, or 0.
int waitForStop(void* event, DWORD milliseconds)
{
    return WaitForSingleObject(event, milliseconds) == WAIT_OBJECT_0 ? ConsoleStopReceived() : 0;
}

// Ends as vireo-cli does after a stop: 128 + N from its main thread.
[[noreturn]] void endWith(int stop)
{
    std::fflush(stdout);
    ExitProcess(UINT(128 + stop));
}

int waitMode(const std::wstring& ready, bool again)
{
    void* const event = StartConsoleStop();
    if (!event || !createFile(ready))
        return 1;
    const int stop = waitForStop(event, 60000);
    PrintLine("stop " + std::to_string(stop));
    std::fflush(stdout);
    if (again) {
        createFile(ready + L".again");
        Sleep(30000);
        PrintLine("not ended");
    }
    endWith(stop);
}

int keyMode(const std::wstring& report)
{
    FILE* out = _wfopen(report.c_str(), L"wb");
    if (!out)
        return 1;
    void* const event = StartConsoleStop();
    const bool sent = event && GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    const int stop = sent ? waitForStop(event, 10000) : -int(GetLastError());
    EndConsoleStop();
    std::fprintf(out, "Ctrl+C: stop %d\n", stop);
    return std::fclose(out) == 0 ? 0 : 1;
}

DWORD handed; // the event the handler's thread hands on

int handlerMode(DWORD consoleEvent)
{
    void* const event = StartConsoleStop();
    if (!event)
        return 1;
    handed = consoleEvent;
    const HANDLE handler = CreateThread(
        nullptr, 0, [](void*) -> DWORD { return DWORD(ConsoleStopHandler(handed)); }, nullptr, 0, nullptr);
    const int stop = waitForStop(event, 10000);
    PrintLine("stop " + std::to_string(stop));
    DWORD returned = 0;
    if (!handler || WaitForSingleObject(handler, 300) == WAIT_TIMEOUT)
        PrintLine("handler holds the process");
    else if (GetExitCodeThread(handler, &returned))
        PrintLine("handler returned " + std::to_string(returned));
    if (consoleEvent == CTRL_BREAK_EVENT)
        PrintLine("again: handler returned " + std::to_string(ConsoleStopHandler(consoleEvent)));
    endWith(stop);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    BinaryOutput();
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode == L"wait" && argc >= 3)
        return waitMode(argv[2], argc > 3 && std::wstring(argv[3]) == L"again");
    if (mode == L"key" && argc == 3)
        return keyMode(argv[2]);
    const std::wstring event = argc == 3 && mode == L"handler" ? argv[2] : L"";
    if (event == L"break")
        return handlerMode(CTRL_BREAK_EVENT);
    if (event == L"close")
        return handlerMode(CTRL_CLOSE_EVENT);
    if (event == L"logoff")
        return handlerMode(CTRL_LOGOFF_EVENT);
    return 2;
}
