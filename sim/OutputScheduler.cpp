#include "sim/OutputScheduler.h"

#include <algorithm>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// One byte on a 9600-baud 8N1 line: start bit, eight data bits, stop bit.
constexpr nanoseconds ByteTime{10 * 1'000'000'000LL / 9600};

// What a flooding reader sends, over and over: no CR, no LF.
const QByteArray FloodText = QByteArray("FLOOD 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ ").repeated(16);

} // namespace

void OutputScheduler::queue(const QByteArray& bytes, SimTime notBefore)
{
    const qsizetype step = chunkBytes_ > 0 ? chunkBytes_ : std::max<qsizetype>(bytes.size(), 1);
    for (qsizetype from = 0; from < bytes.size(); from += step) {
        Chunk chunk;
        chunk.bytes = bytes.mid(from, step);
        chunk.notBefore = notBefore;
        chunk.gapAfterPrevious = from == 0 ? milliseconds(0) : chunkGap_;
        queuedBytes_ += chunk.bytes.size();
        output_.push_back(std::move(chunk));
    }
}

void OutputScheduler::discard()
{
    output_.clear();
    queuedBytes_ = 0;
}

OutputScheduler::Turn OutputScheduler::write(SimTime now, const Write& write, const Sent& sent)
{
    for (;;) {
        // A flood goes on until a reply is due, and after it.
        if (flood_ && (output_.empty() || (!output_.front().started && output_.front().notBefore > now))) {
            Chunk chunk;
            chunk.bytes = FloodText;
            chunk.notBefore = now;
            chunk.logged = false;
            queuedBytes_ += chunk.bytes.size();
            output_.push_front(std::move(chunk));
        }
        if (output_.empty())
            return {};
        Chunk& chunk = output_.front();
        if (!chunk.started) {
            chunk.started = true;
            chunk.readyAt = std::max(chunk.notBefore, lastChunkDoneAt_ + chunk.gapAfterPrevious);
            if (pacing_)
                outputLineFreeAt_ = std::max(outputLineFreeAt_, chunk.readyAt);
        }
        if (now < chunk.readyAt)
            return {chunk.readyAt};

        qsizetype due = chunk.bytes.size() - chunk.written;
        if (pacing_) {
            // A byte may leave once the line has had time to carry it.
            const auto carried = (now - outputLineFreeAt_) / ByteTime;
            due = std::min<qsizetype>(due, std::max<qsizetype>(carried, 0));
            if (due == 0)
                return {outputLineFreeAt_ + ByteTime};
        }
        const std::optional<qsizetype> taken = write(chunk.bytes.constData() + chunk.written, due);
        if (!taken) {
            // The line is gone; what was queued can never leave.
            discard();
            return {};
        }
        const qsizetype n = *taken;
        if (n == 0)
            return {std::nullopt, true};
        const SimTime firstDone = pacing_ ? outputLineFreeAt_ + ByteTime : now;
        if (pacing_)
            outputLineFreeAt_ += n * ByteTime;
        if (chunk.logged)
            sent({true, chunk.bytes.mid(chunk.written, n), SimTimeNs(firstDone),
                  SimTimeNs(pacing_ ? outputLineFreeAt_ : now)});
        chunk.written += n;
        queuedBytes_ -= n;
        if (chunk.written < chunk.bytes.size()) {
            if (n < due)
                return {std::nullopt, true};
            continue;
        }
        lastChunkDoneAt_ = pacing_ ? outputLineFreeAt_ : now;
        output_.pop_front();
    }
}

SimTime OutputScheduler::received(SimTime now)
{
    if (!pacing_)
        return now;
    inputLineFreeAt_ = std::max(inputLineFreeAt_, now) + ByteTime;
    return inputLineFreeAt_;
}

void OutputScheduler::setPacing(bool lineRate, SimTime now)
{
    pacing_ = lineRate;
    outputLineFreeAt_ = inputLineFreeAt_ = now;
}

void OutputScheduler::setChunking(int chunkBytes, milliseconds gap)
{
    chunkBytes_ = std::max(chunkBytes, 0);
    chunkGap_ = std::max(gap, milliseconds(0));
}
