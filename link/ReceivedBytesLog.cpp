#include "link/ReceivedBytesLog.h"

#include "format/PrintableText.h"

#include <algorithm>

QStringList ReceivedBytesLog::received(const QByteArray& bytes, qint64 nowMs)
{
    if (bytes.isEmpty())
        return {};
    QStringList lines;
    // A second without bytes ends a flood.
    if (flooding_ && nowMs - lastMs_ >= SummaryIntervalMs)
        lines += flush();
    if (lastMs_ >= 0)
        allowance_ = std::min<double>(BurstBytes, allowance_ + double(nowMs - lastMs_) * BytesPerSecond / 1000.0);
    lastMs_ = nowMs;
    if (!flooding_ && double(bytes.size()) <= allowance_) {
        allowance_ -= double(bytes.size());
        lines += QStringLiteral("< %1 bytes %2").arg(bytes.size()).arg(QuotedBytes(bytes));
        return lines;
    }
    // Counted only. The allowance never goes below empty, so that it
    // refills as soon as the flood is over.
    allowance_ = std::max(0.0, allowance_ - double(bytes.size()));
    flooding_ = true;
    if (counted_ == 0) {
        countedFromMs_ = nowMs;
        sample_ = bytes.left(SampleBytes);
    }
    counted_ += bytes.size();
    if (nowMs - countedFromMs_ >= SummaryIntervalMs) {
        lines += summaryLine();
        counted_ = 0;
    }
    return lines;
}

QStringList ReceivedBytesLog::requestSent(qint64 nowMs)
{
    QStringList lines = flush();
    allowance_ = BurstBytes;
    lastMs_ = nowMs;
    return lines;
}

QStringList ReceivedBytesLog::flush()
{
    QStringList lines;
    if (counted_ > 0)
        lines += summaryLine();
    counted_ = 0;
    flooding_ = false;
    return lines;
}

QString ReceivedBytesLog::summaryLine() const
{
    return QStringLiteral("< %1 bytes in %2 ms, a flood: counted, not logged byte for byte; they began with %3")
        .arg(counted_)
        .arg(lastMs_ - countedFromMs_)
        .arg(QuotedBytes(sample_));
}
