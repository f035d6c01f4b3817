#pragma once
// Ctrl+C, Ctrl+Break and the end of the console (its window closed, the
// user logging off, the system shutting down) as a request to stop, for a
// run of vireo-cli on Windows: the counterpart of SIGINT, SIGHUP and SIGTERM.
//
// Plain Win32, no Qt: it is cross-compiled with mingw-w64 and tested under
// Wine (scripts/ci-windows.sh).

// The console's events, each as the POSIX signal it stands for, so that a
// stopped run ends alike on every system (exit status 128 + the number).
constexpr int StopHangUp = 1;     // SIGHUP: the console window closed
constexpr int StopInterrupt = 2;  // SIGINT: Ctrl+C, Ctrl+Break
constexpr int StopTerminate = 15; // SIGTERM: logoff, shutdown

// Starts catching the console's events (SetConsoleCtrlHandler). Returns an
// event object (a HANDLE) that is set when the first one arrives, for the
// caller's event loop to wait on; nullptr when the handler could not be
// installed (the events then keep their default: the process ends).
// One catcher at a time in a process; the event object stays valid until
// the process ends.
void* StartConsoleStop();

// The first event caught, as StopHangUp, StopInterrupt or StopTerminate; 0
// while none has come.
int ConsoleStopReceived();

// Stops catching: from then on the events have their default again.
void EndConsoleStop();

// The handler itself, as the system calls it on a thread of its own (and
// as tests call it). The first event is recorded and the event object set;
// the handler returns TRUE (handled), except:
//  - a second Ctrl+C or Ctrl+Break returns FALSE, so the system's default
//    ends the process at once, as a second signal does on Linux;
//  - for the end of the console the system ends the process as soon as
//    the handler returns (or after about 5 s), so the handler does not
//    return: it holds the process until its own main thread has stopped the
//    ports and ended it, or the system's time runs out.
int __stdcall ConsoleStopHandler(unsigned long event);
