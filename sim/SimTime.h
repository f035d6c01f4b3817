#pragma once
// The simulator's time. On a pseudo-terminal it is the steady clock; a
// reader simulated inside the program under test runs on simulated time
// instead, so its parts take the time they act at from their caller.

#include <chrono>

using SimTime = std::chrono::steady_clock::time_point;

// Nanoseconds since the clock's epoch, as the line log records its times.
inline long long SimTimeNs(SimTime at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}
