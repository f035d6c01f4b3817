#pragma once
// File descriptors for many ports at once: each running port holds its
// serial device, the device's lock file and its thread's event notification.

// How many of `wanted` ports can run at once within the process's limit on
// open files. Raises the soft limit as far as the hard limit allows; when
// even that is too low, returns fewer (at least 1) and says so once on
// standard error, so that ports wait their turn instead of failing to open
// one after another. On Windows there is no such limit: all `wanted` run.
int PortsAtOnce(int wanted);
