#pragma once
// What the log says of the bytes a port receives. A reader's replies and
// card lines are logged byte for byte. A flood -- a reader gone wild, a USB
// device ignoring the baud rate -- would fill the disk that way (a
// pseudo-terminal delivers megabytes a second): past an allowance, bytes are
// only counted, and the log gets one line a second with the count and the
// bytes the second began with.
//
// The allowance is a bucket: BurstBytes at once (far above any reply; a
// settings dump is under 5 KiB), refilled at BytesPerSecond (a reader
// printing a card line every few seconds never runs dry). Once it has run
// dry, everything is counted until a second passes without bytes or a
// request is sent; a request fills the allowance again, so that its reply
// is logged whole.
//
// Pure bookkeeping: the caller passes the time and logs the lines returned,
// after its port's name.

#include <QByteArray>
#include <QString>
#include <QStringList>

class ReceivedBytesLog
{
public:
    static constexpr qsizetype BurstBytes = 16 * 1024;
    static constexpr qsizetype BytesPerSecond = 256;
    static constexpr qint64 SummaryIntervalMs = 1000;
    // How many of a summarised second's first bytes its line shows.
    static constexpr qsizetype SampleBytes = 32;

    // `bytes` arrived at `nowMs` (a monotonic clock): the lines to log, if any.
    QStringList received(const QByteArray& bytes, qint64 nowMs);
    // A request is being sent at `nowMs`: the flood's last summary, if any;
    // the reply gets the whole allowance again.
    QStringList requestSent(qint64 nowMs);
    // The port is closing or its input is discarded: the flood's last
    // summary, if any.
    QStringList flush();

private:
    QString summaryLine() const;

    double allowance_ = BurstBytes;
    qint64 lastMs_ = -1; // when bytes last arrived (or a request went out)
    bool flooding_ = false;
    // Counted since `countedFromMs_`, and the first of those bytes.
    qint64 counted_ = 0;
    qint64 countedFromMs_ = 0;
    QByteArray sample_;
};
