#pragma once
// The log's last lines, kept in memory for the support report: the program
// keeps its whole log from start, whatever the log's switches say, so that
// a report made after something went wrong shows what led up to it.
//
// Bounded: once the lines would hold more than the limit, the oldest go,
// and the text then begins with a line that says how many went. A line
// longer than a quarter of the limit is cut there. Not thread-safe: the
// log's output (LogOutput.cpp) keeps one under its lock.

#include <QByteArray>

#include <deque>

class LogRing
{
public:
    static constexpr qsizetype DefaultLimit = 4 * 1024 * 1024;

    explicit LogRing(qsizetype limit = DefaultLimit);

    // One line ("vireo.link debug: ..."), without its line end, logged at
    // `msecs` since the epoch.
    void add(qint64 msecs, QByteArray line);

    // The lines kept, oldest first, each after its local time to the
    // millisecond and ending in "\n": the log file's lines.
    QByteArray text() const;

    // What the lines kept take, as the limit counts it: their bytes and a
    // share for each line's own bookkeeping.
    qsizetype held() const { return held_; }

private:
    struct Line
    {
        qint64 msecs;
        QByteArray text;
    };

    static qsizetype costOf(const Line& line);

    std::deque<Line> lines_;
    qsizetype limit_;
    qsizetype held_ = 0;
    qint64 droppedLines_ = 0;
    qint64 droppedUntil_ = 0; // when the newest line dropped was logged
};
