#pragma once
// Many readers at once: `read`, `write` and `flash` over several ports.
//
// Each port runs in a child process of its own -- this program started again
// with the single-port form of the command -- and all of them at once, so a
// slow, silent or failing reader neither holds up nor spoils the others, and
// the protocol, the file format and the transfer exist only once.

#include <QStringList>

// Runs `read`, `write` or `flash` (args[0] is the command's name).
//
// With one PORT and none of the batch-only options, `runSinglePort` runs in
// this process as it would alone; its --help is followed by the batch forms.
// Arguments that do not parse are left to it too, and it reports them.
//
// The batch form -- more than one PORT, --json, --verify (write), or an -o
// naming an existing directory (read) -- checks everything it can first and
// refuses bad input before any port is touched: unusable settings file or
// image, a port given twice, ports whose settings files would clash. Then
// it runs every port at once and prints one line per port on standard
// output: the port, then "ok" or the message of its failure; with --json one
// JSON document instead. `flash` shows each port's progress on standard
// error, redrawn in place when that is a terminal.
//
// Returns 0 when every port succeeded, 1 when any reader failed, 2 for a
// usage error or bad input (also when a port's own run refused its input).
int RunReaderCommand(const QStringList& args, int (*runSinglePort)(const QStringList&));
