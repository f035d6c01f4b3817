#pragma once
// What the terminal's session held, kept so that it can be saved and shown
// again in another way: the bytes received from the reader exactly as they
// came, with the times they arrived, and in between what the installer typed
// and the program's own notes.
//
// Memory stays bounded however long the session runs: the newest KeptBytes
// received bytes are kept (fewer only when the reader sends nothing but line
// ends, or the installer types tens of thousands of keys), older ones are
// dropped. Times are kept to the millisecond for every byte that begins a
// line or a hex row, whatever the view shows now.

#include "check/LineStarts.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>
#include <vector>

class OutputRenderer;

class SessionHistory
{
public:
    static constexpr qsizetype KeptBytes = 4 << 20;

    void received(QByteArrayView bytes, qint64 msecs);
    void typed(QByteArrayView bytes, qint64 msecs);
    void notice(const QString& text, qint64 msecs);
    void clear();

    // Every kept byte received from the reader, in order.
    QByteArray receivedBytes() const;
    qsizetype receivedSize() const { return receivedSize_; }
    // Hands the kept session to `renderer` as it happened.
    void replay(OutputRenderer& renderer) const;
    // Hands on only the end of it, enough for the last `lines` lines (rows
    // in the hex view, the one under way counted) the way `renderer` shows
    // them; in the text view at most the last TailTextBytes when lines are
    // very long.
    void replayTail(OutputRenderer& renderer, qsizetype lines) const;
    static constexpr qsizetype TailTextBytes = 256 << 10;

private:
    enum class Kind { Received, Typed, Notice };
    // From `offset` of its event's bytes on, the bytes arrived at `msecs`.
    struct Mark
    {
        qsizetype offset;
        qint64 msecs;
    };
    struct Event
    {
        Kind kind;
        QByteArray bytes; // received or typed
        QString text;     // a note
        std::vector<Mark> marks;
    };
    // Bounds besides KeptBytes: times (16 bytes each) and typed keys or notes.
    static constexpr qsizetype MaxMarks = 1 << 20;
    static constexpr qsizetype MaxEvents = 1 << 16;

    // A place in the kept session: a byte of an event.
    struct Place
    {
        size_t event;
        qsizetype offset;
    };
    // The mark that gives the time of the byte at `offset` of a received event.
    static std::vector<Mark>::const_iterator markAt(const Event& event, qsizetype offset);
    // Whether byte `i` of an event ends a line for a renderer of that view.
    bool endsLine(size_t event, qsizetype i, bool hex) const;
    Place tailStart(qsizetype lines, bool hex) const;
    void replayFrom(Place from, OutputRenderer& renderer) const;
    void other(Event event);
    void trim();
    void trimFront(qsizetype bytes, qsizetype marks);

    std::deque<Event> events_;
    LineStarts starts_;    // of the received bytes, for the marks
    qint64 lastMark_ = -1; // ms of the newest mark
    qsizetype receivedSize_ = 0;
    qsizetype marks_ = 0;
};
