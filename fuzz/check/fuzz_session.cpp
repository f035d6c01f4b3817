// Plays any bytes as a terminal session -- chunks received from a reader,
// typed keys and notes, at made-up times -- and shows it in every way the
// terminal can. Besides the sanitizers' checks, it traps when the kept
// session does not show again exactly as it was shown live, when the end
// shown again differs from the end of the whole, or when a received byte
// is lost.

#include "check/OutputFiles.h"
#include "check/OutputRenderer.h"
#include "check/PlainTextSink.h"
#include "check/SessionHistory.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Each piece: a head byte (kind in its low 2 bits, length - 1 in the next 4,
// milliseconds since the last piece in the top 2), then its bytes.
template <typename Target>
void play(const std::uint8_t* data, std::size_t size, Target& target)
{
    qint64 msecs = 1700000000000;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t head = data[i++];
        const std::size_t length = std::min<std::size_t>((head >> 2 & 15) + 1, size - i);
        msecs += head >> 6;
        const QByteArray bytes(reinterpret_cast<const char*>(data + i), qsizetype(length));
        i += length;
        switch (head & 3) {
        case 2:
            target.typed(bytes, msecs);
            break;
        case 3:
            target.notice(QString::fromLatin1(bytes), msecs);
            break;
        default:
            target.received(bytes, msecs);
        }
    }
}

QByteArray receivedOf(const std::uint8_t* data, std::size_t size)
{
    struct
    {
        QByteArray all;
        void received(const QByteArray& bytes, qint64) { all += bytes; }
        void typed(const QByteArray&, qint64) {}
        void notice(const QString&, qint64) {}
    } collect;
    play(data, size, collect);
    return collect.all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SessionHistory history;
    play(data, size, history);
    Require(history.receivedBytes() == receivedOf(data, size));

    for (const ViewOptions options :
         {ViewOptions{false, false}, ViewOptions{true, false}, ViewOptions{false, true}, ViewOptions{true, true}}) {
        PlainTextSink liveSink;
        OutputRenderer live(liveSink, options);
        play(data, size, live);
        const QString whole = liveSink.takeAll();
        Require(OutputText(history, options) == whole);

        const QStringList wholeLines = whole.split(QLatin1Char('\n'));
        for (const qsizetype lines : {1, 4}) {
            PlainTextSink tailSink;
            OutputRenderer tail(tailSink, options);
            history.replayTail(tail, lines);
            const QStringList tailLines = tailSink.takeAll().split(QLatin1Char('\n'));
            // The last `lines` lines, counting the one under way (or the
            // empty one after the last line end).
            const qsizetype compared = std::min(lines, wholeLines.size());
            Require(tailLines.size() >= compared);
            Require(tailLines.mid(tailLines.size() - compared) == wholeLines.mid(wholeLines.size() - compared));
        }
    }
    return 0;
}
