#pragma once
// A pseudo-terminal standing in for a serial line: a reader (the simulator,
// or a test's far end) sits on the master; the program under test opens the
// slave by its path, like a port. The one place where the project makes
// such lines. POSIX only.

#include "link/CommandResult.h"

#include <QString>

class PseudoTerminal
{
public:
    // Whether the slave stays open here too. While no one has the slave
    // open, poll() on the master reports a hang-up on every call: the
    // simulator tells by that whether a port is open on the line; a far end
    // that only talks keeps it open to be spared the noise.
    enum class Slave { Closed, KeptOpen };

    PseudoTerminal() = default;
    ~PseudoTerminal(); // closes what it still holds
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair: the master non-blocking, the line raw (cfmakeraw)
    // at 9600 baud. Failed, naming the failing call and the system's text,
    // when the system gives none; nothing is held then.
    CommandResult open(Slave slave);
    // Closes both ends (the master last: a port open on the slave sees the
    // line hang up).
    void close();

    int master() const { return master_; }
    int slave() const { return slave_; } // -1 unless kept open
    QString slavePath() const { return slavePath_; }
    // Hands the master over to the caller, who closes it.
    int releaseMaster();

private:
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
};

// Opens the terminal device at `path` as a program opens its port: for
// reading and writing, never as the controlling terminal, raw. The
// descriptor, or -1 with errno set.
int OpenRawTerminal(const QString& path);
