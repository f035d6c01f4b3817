#pragma once
// When the simulated reader's output reaches the line: replies held back by
// a delay, split into chunks with gaps, a flood without end, and pacing at
// the rate of a 9600-baud line (for what is received, too). The time is the
// caller's: every call says when it acts (SimTime.h).

#include "sim/ReaderSimulator.h"
#include "sim/SimTime.h"

#include <QByteArray>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

class OutputScheduler
{
public:
    // Takes what it can of `count` bytes for the line: how many it took (0
    // when the line takes no more for now), none when the line is gone.
    using Write = std::function<std::optional<qsizetype>(const char* bytes, qsizetype count)>;
    // A piece that went out, for the line log.
    using Sent = std::function<void(LineEvent event)>;

    // What a turn left: when to come back (none: nothing waits), and
    // whether the line was full.
    struct Turn
    {
        std::optional<SimTime> nextDue;
        bool blocked = false;
    };

    // Writes what is due at `now`.
    Turn write(SimTime now, const Write& write, const Sent& sent);
    // Queues `bytes` to start no earlier than `notBefore` (in chunks, when chunking).
    void queue(const QByteArray& bytes, SimTime notBefore);
    // Forgets everything queued.
    void discard();
    // Bytes queued and not yet written.
    qsizetype queued() const { return queuedBytes_; }

    // When a byte received at `now` is complete on the line: at once, or
    // on a paced line after the bytes received before it.
    SimTime received(SimTime now);

    // Pacing starts (or stops) at `now`, with both directions of the line free.
    void setPacing(bool lineRate, SimTime now);
    void setChunking(int chunkBytes, std::chrono::milliseconds gap);
    void setFlood(bool on) { flood_ = on; }

private:
    struct Chunk
    {
        QByteArray bytes;
        SimTime notBefore; // absolute earliest start
        std::chrono::milliseconds gapAfterPrevious{0};
        qsizetype written = 0;
        bool started = false;
        bool logged = true; // goes into the line log (a flood does not)
        SimTime readyAt;    // set when it reaches the front of the queue
    };

    bool pacing_ = false;
    bool flood_ = false;
    int chunkBytes_ = 0;
    std::chrono::milliseconds chunkGap_{0};
    std::deque<Chunk> output_;
    qsizetype queuedBytes_ = 0;
    SimTime outputLineFreeAt_{}; // when the last paced byte finished
    SimTime lastChunkDoneAt_{};
    SimTime inputLineFreeAt_{}; // when the last paced received byte finished
};
