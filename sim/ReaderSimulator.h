#pragma once
// The reader stand-in of the whole project: a Vireo reader on a
// pseudo-terminal (PtyLine), served by a thread of its own so that a test's
// GUI thread can block (the program's pauses) without stalling the reader;
// every public function is thread-safe. A test may put the same reader on
// a line inside the program under test instead (InProcessSimulator).
//
// The line behaves like a serial line: what the reader sends while no port
// is open on it is lost (nothing piles up for the next program that opens
// the port), and the line can be pulled like a USB adapter.
//
// This is the reader's face to the tests; the reader itself is
// SimulatedReader, its life on the line SimulatorCore.

#include "format/Evaluator.h"
#include "link/CommandResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

// The settings as the reader holds them (8-bit text as sent).
struct ReaderSettings
{
    std::array<QByteArray, 5> formats{QByteArray("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n"), {}, {}, {}, {}};
    std::array<QByteArray, 5> arguments{QByteArray("b0 b1 b2 b3 b4 b5 b6 b7"), {}, {}, {}, {}};
    QByteArray noCard = "No Card\\r\\n";
    QByteArray byteOrder = "01234567";
    int wiegandBits = 26;
    int compat = 0;
    int repeat = 0;
    int network = 0;
    QByteArray version = "1.0";
    bool operator==(const ReaderSettings&) const = default;
};

// One piece of traffic on the line, as the reader saw it. Times are those of
// the reader's clock (SimTime.h, in ns: the steady clock on a
// pseudo-terminal), at which a byte was complete on the line: with pacing,
// each byte takes its 1.04 ms.
struct LineEvent
{
    bool sentByReader = false; // else received from the port
    QByteArray bytes;
    qint64 firstByteNs = 0;
    qint64 lastByteNs = 0;
};

class SimulatorCore;
class SimulatorLine;

class ReaderSimulator
{
public:
    ReaderSimulator();          // on a pseudo-terminal
    virtual ~ReaderSimulator(); // stops

    // Opens the pseudo-terminal and starts the reader's thread. With a
    // non-empty linkPath a symlink to the slave is placed there (replacing a
    // stale link). Failed, saying why, when either cannot be made. After
    // stop() or a hang-up, starts the reader again on a new
    // pseudo-terminal (the same link path serves as the same port): a
    // reader plugged in again, powered up anew in its running firmware, its
    // settings kept.
    CommandResult start(const QString& linkPath = {});
    // Hangs the line up, as when the USB adapter is pulled: the
    // pseudo-terminal's master is closed (a port open on it sees the line go
    // away) and the link removed; the reader's thread ends.
    void stop();
    // Hangs up (as stop() does, from the reader's side) as soon as `needle`
    // has been received from now on: a line pulled in the middle of a
    // command. The bytes that complete it are received; the reader never
    // acts on them.
    void hangUpWhenReceived(const QByteArray& needle);
    // True from a hang-up until the next start().
    bool hungUp() const;
    // The path a port must open: the symlink when one was asked for, else /dev/pts/N.
    QString portPath() const;

    // --- reader state
    ReaderSettings settings() const; // what the reader holds now
    void setSettings(const ReaderSettings& s);
    ReaderSettings storedSettings() const; // what the last ZSAV stored
    int storeCount() const;                // how many ZSAV were acknowledged

    // --- the wire, as received
    QByteArray received() const; // every byte received, in order
    void clearReceived();
    // Waits (up to timeoutMs) until `needle` occurs in received(); true when it did.
    bool waitForReceived(const QByteArray& needle, int timeoutMs) const;
    // Every piece received and sent, in order, with its times (a flood's
    // output excepted).
    QList<LineEvent> lineLog() const;

    // --- faults on request
    void setSilent(bool silent);                                             // answer nothing
    void setErrorReply(const QByteArray& mnemonic, const QByteArray& reply); // answer that request with `reply`
    void setReplyDelay(int ms);                                              // answer after a delay
    void setChunking(int chunkBytes, int gapMs);                             // split output into chunks
    void setSurround(const QByteArray& before, const QByteArray& after);     // text around each reply
    void setVerbatimDump(const QByteArray& dump);                            // answer ZGET with this (empty: generated)
    // In the generated dump, `item` in place of the item of `mnemonic` (an
    // empty one leaves it out); a mnemonic the dump has no item for adds it.
    void setDumpItem(const QByteArray& mnemonic, const QByteArray& item);
    void setPacing(bool lineRate);         // behave like a real 9600-baud line
    void setTextLimit(int bytes);          // clip stored text settings (0: no limit)
    void sendRaw(const QByteArray& bytes); // spontaneous output
    // Sends without pause, as fast as the line takes it, text that never
    // holds a CR or LF (a reader gone wild, or a USB device ignoring the
    // baud rate); false stops.
    void setFlood(bool on);

    // --- boot loader (after the boot request "RPOG" C0 CR)
    // After an upload, 3 s without input restart the reader's firmware.
    bool inBootLoader() const;
    void leaveBootLoader();                     // back to the running firmware, as after a reset
    void setGreetingAnswerAttempt(int attempt); // answer only the k-th greeting (1-based); 0: every one
    void setUnacknowledgedFrame(
        int index); // leave frame `index` (0-based; the tail frame is index N) unacknowledged; -1: none
    int greetingsReceived() const;
    QList<QByteArray> bootFrames() const; // decoded frames, in order
    QByteArray bootPayload() const;       // all decoded frame bytes, concatenated

    // --- spontaneous card lines, as the reader prints them
    // Every intervalMs alternately a card line (the profile of cardType,
    // rendered for `card`) and the no-card text; intervalMs 0 stops. They
    // pause for 5 s after any input (nobody shows a card while configuring),
    // and go nowhere while no port is open on the line.
    void setCardLines(int intervalMs, int cardType = 0,
                      const CardBytes& card = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x00, 0xAA});

protected:
    // Makes the line the reader sits on, given the reader and its lock.
    using SimulatorLineMaker = std::function<std::unique_ptr<SimulatorLine>(std::mutex&, SimulatorCore&)>;
    explicit ReaderSimulator(const SimulatorLineMaker& makeLine);

    SimulatorLine& line() const { return *line_; }

private:
    mutable std::mutex mutex_;
    std::unique_ptr<SimulatorCore> core_;
    std::mutex lifecycle_; // serialises start() and stop()
    std::unique_ptr<SimulatorLine> line_;
};
