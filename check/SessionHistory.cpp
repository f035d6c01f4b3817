#include "check/SessionHistory.h"

#include "check/OutputRenderer.h"

#include <algorithm>

namespace {

// How far past a cut the history looks for a line end, to begin with a whole line.
constexpr qsizetype LineSearchBytes = 4096;

} // namespace

void SessionHistory::received(QByteArrayView bytes, qint64 msecs)
{
    if (bytes.isEmpty())
        return;
    if (events_.empty() || events_.back().kind != Kind::Received) {
        events_.push_back({Kind::Received, {}, {}, {}});
        starts_.restart();
        lastMark_ = -1; // the event's first bytes need their time
    }
    Event& event = events_.back();
    bool beginsSomething = false;
    for (const char byte : bytes)
        beginsSomething = (starts_.next(byte) != LineStarts::None) || beginsSomething;
    // Bytes that begin no line and no row never need a time of their own,
    // nor do bytes that arrived in the same millisecond as the last mark.
    if (beginsSomething && msecs != lastMark_) {
        event.marks.push_back({event.bytes.size(), msecs});
        lastMark_ = msecs;
        ++marks_;
    }
    event.bytes += bytes;
    receivedSize_ += bytes.size();
    trim();
}

void SessionHistory::typed(QByteArrayView bytes, qint64 msecs)
{
    if (!bytes.isEmpty())
        other({Kind::Typed, bytes.toByteArray(), {}, {{0, msecs}}});
}

void SessionHistory::notice(const QString& text, qint64 msecs)
{
    other({Kind::Notice, {}, text, {{0, msecs}}});
}

void SessionHistory::other(Event event)
{
    events_.push_back(std::move(event));
    ++marks_;
    trim();
}

void SessionHistory::clear()
{
    *this = SessionHistory();
}

QByteArray SessionHistory::receivedBytes() const
{
    QByteArray all;
    all.reserve(receivedSize_);
    for (const Event& event : events_) {
        if (event.kind == Kind::Received)
            all += event.bytes;
    }
    return all;
}

std::vector<SessionHistory::Mark>::const_iterator SessionHistory::markAt(const Event& event, qsizetype offset)
{
    return std::upper_bound(event.marks.begin(), event.marks.end(), offset,
                            [](qsizetype at, const Mark& mark) { return at < mark.offset; })
           - 1;
}

void SessionHistory::replay(OutputRenderer& renderer) const
{
    replayFrom({0, 0}, renderer);
}

void SessionHistory::replayTail(OutputRenderer& renderer, qsizetype lines) const
{
    replayFrom(tailStart(lines, renderer.options().hex), renderer);
}

namespace {

// Whether the byte at `i`, not the last of `bytes`, ends a line: an LF, or
// a CR without an LF after it.
bool endsLineWithin(const QByteArray& bytes, qsizetype i)
{
    return bytes[i] == '\n' || (bytes[i] == '\r' && bytes[i + 1] != '\n');
}

// The first byte of a hex row at or before the byte at `i` of a received
// event, from which the rows come out as in the whole: rows begin with the
// event, with each line and every RowBytes bytes after that -- except that
// a line's end after a full row takes the line's last byte along, so a row
// that would hold nothing but the line's end begins with the row before.
qsizetype rowStart(const QByteArray& bytes, qsizetype i)
{
    qsizetype lineStart = i;
    while (lineStart > 0 && !endsLineWithin(bytes, lineStart - 1))
        --lineStart;
    const qsizetype start = lineStart + (i - lineStart) / LineStarts::RowBytes * LineStarts::RowBytes;
    const bool onlyTheLinesEnd = start > lineStart && (bytes[start] == '\r' || bytes[start] == '\n');
    return onlyTheLinesEnd ? start - LineStarts::RowBytes : start;
}

} // namespace

// A CR that ends its event pairs with an LF that begins the next where the
// renderer takes the two as one line end: in the text view whoever sent
// them, in the hex view when the same side did.
bool SessionHistory::endsLine(size_t event, qsizetype i, bool hex) const
{
    const QByteArray& bytes = events_[event].bytes;
    if (i + 1 < bytes.size())
        return endsLineWithin(bytes, i);
    if (bytes[i] != '\r' || event + 1 == events_.size())
        return bytes[i] == '\n' || bytes[i] == '\r';
    const Event& next = events_[event + 1];
    const bool paired =
        next.kind != Kind::Notice && next.bytes.startsWith('\n') && (!hex || next.kind == events_[event].kind);
    return !paired;
}

// Walks back from the end until enough lines (or bytes) lie behind, to a
// place where a line (a hex row) begins.
SessionHistory::Place SessionHistory::tailStart(qsizetype lines, bool hex) const
{
    const qsizetype enoughBytes = hex ? lines * LineStarts::RowBytes : TailTextBytes;
    qsizetype seenLines = 0;
    qsizetype seenBytes = 0;
    bool enough = false; // enough bytes behind: any row start will do
    for (size_t e = events_.size(); e-- > 0;) {
        const Event& event = events_[e];
        if (event.kind == Kind::Notice) {
            if (++seenLines >= lines || enough)
                return {e, 0};
            continue;
        }
        for (qsizetype i = event.bytes.size(); i-- > 0;) {
            if (endsLine(e, i, hex) && (++seenLines >= lines || enough))
                return {e, i + 1};
            if (++seenBytes >= enoughBytes && !enough) {
                if (event.kind == Kind::Received)
                    return {e, hex ? rowStart(event.bytes, i) : i};
                if (!hex)
                    return {e, i};
                enough = true; // rows of typed keys run on over their events
            }
        }
        if (enough && (e == 0 || events_[e - 1].kind != Kind::Typed))
            return {e, 0};
    }
    return {0, 0};
}

void SessionHistory::replayFrom(Place from, OutputRenderer& renderer) const
{
    for (size_t e = from.event; e < events_.size(); ++e) {
        const Event& event = events_[e];
        const qsizetype start = e == from.event ? from.offset : 0;
        switch (event.kind) {
        case Kind::Received: {
            // The mark in force at the start, then each one after it.
            for (auto mark = markAt(event, start); mark != event.marks.end(); ++mark) {
                const qsizetype begin = std::max(mark->offset, start);
                const qsizetype end = mark + 1 != event.marks.end() ? (mark + 1)->offset : event.bytes.size();
                if (end > begin)
                    renderer.received(QByteArrayView(event.bytes).sliced(begin, end - begin), mark->msecs);
            }
            break;
        }
        case Kind::Typed:
            if (start < event.bytes.size())
                renderer.typed(QByteArrayView(event.bytes).sliced(start), event.marks.front().msecs);
            break;
        case Kind::Notice:
            renderer.notice(event.text, event.marks.front().msecs);
            break;
        }
    }
}

// Cuts in slabs (an eighth over a bound, down to the bound) so that the cost
// of moving the kept bytes is spread over many received ones.
void SessionHistory::trim()
{
    while (qsizetype(events_.size()) > MaxEvents)
        trimFront(0, 0);
    const qsizetype excessBytes = receivedSize_ - KeptBytes;
    const qsizetype excessMarks = marks_ - MaxMarks;
    if (excessBytes > KeptBytes / 8 || excessMarks > MaxMarks / 8)
        trimFront(std::max<qsizetype>(excessBytes, 0), std::max<qsizetype>(excessMarks, 0));
}

// Drops the oldest events (at least one) until at least `bytes` received
// bytes and `marks` marks are gone; of a received event that is not needed
// whole, only its front goes, from a line's beginning where one is near.
void SessionHistory::trimFront(qsizetype bytes, qsizetype marks)
{
    do {
        Event& event = events_.front();
        const auto eventMarks = qsizetype(event.marks.size());
        const bool whole = event.kind != Kind::Received || event.bytes.size() <= bytes || eventMarks <= marks
                           || (bytes == 0 && marks == 0);
        if (whole) {
            if (event.kind == Kind::Received) {
                bytes -= event.bytes.size();
                receivedSize_ -= event.bytes.size();
            }
            marks -= eventMarks;
            marks_ -= eventMarks;
            events_.pop_front();
            continue;
        }

        qsizetype cut = std::max(bytes, marks > 0 ? event.marks[size_t(marks)].offset : 0);
        const qsizetype searchEnd = std::min(event.bytes.size(), cut + LineSearchBytes);
        for (qsizetype i = cut; i < searchEnd; ++i) {
            if (event.bytes[i] == '\n' || event.bytes[i] == '\r') {
                cut = i + 1;
                if (event.bytes[i] == '\r' && cut < event.bytes.size() && event.bytes[cut] == '\n')
                    ++cut;
                break;
            }
        }
        if (cut >= event.bytes.size()) {
            bytes = std::max<qsizetype>(bytes, event.bytes.size()); // nothing of it stays
            continue;
        }
        // The mark in force at the cut moves to the new front.
        const auto inForce = markAt(event, cut);
        const auto dropped = inForce - event.marks.begin();
        event.marks.erase(event.marks.begin(), inForce);
        for (Mark& mark : event.marks)
            mark.offset = std::max<qsizetype>(mark.offset - cut, 0);
        event.bytes.remove(0, cut);
        receivedSize_ -= cut;
        marks_ -= dropped;
        return;
    } while (!events_.empty() && (bytes > 0 || marks > 0));
}
