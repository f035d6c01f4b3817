#include "link/LogRing.h"

#include <QDateTime>

#include <algorithm>

namespace {

// A line's place in the deque and its array's header, roughly: a flood of
// short lines must not hold many times the limit.
constexpr qsizetype LineOverhead = 64;

QByteArray stamp(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
}

} // namespace

LogRing::LogRing(qsizetype limit) : limit_(std::max<qsizetype>(limit, 4 * LineOverhead))
{
}

qsizetype LogRing::costOf(const Line& line)
{
    return line.text.size() + LineOverhead;
}

void LogRing::add(qint64 msecs, QByteArray line)
{
    const qsizetype longest = limit_ / 4 - LineOverhead;
    if (line.size() > longest) {
        const QByteArray cut = " [cut: " + QByteArray::number(line.size()) + " bytes]";
        line.truncate(longest - cut.size());
        line += cut;
    }
    lines_.push_back({msecs, std::move(line)});
    held_ += costOf(lines_.back());
    while (held_ > limit_) {
        held_ -= costOf(lines_.front());
        droppedUntil_ = lines_.front().msecs;
        ++droppedLines_;
        lines_.pop_front();
    }
}

QByteArray LogRing::text() const
{
    QByteArray text;
    text.reserve(held_);
    if (droppedLines_ > 0)
        text += stamp(droppedUntil_) + " log: " + QByteArray::number(droppedLines_)
                + " older lines dropped up to here: the program keeps only the newest lines in memory\n";
    for (const Line& line : lines_)
        text += stamp(line.msecs) + ' ' + line.text + '\n';
    return text;
}
