// What the log says of received bytes: a reader's replies and card lines
// byte for byte, a flood counted once a second -- and every byte accounted
// for either way.

#include "link/ReceivedBytesLog.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Bytes arriving: `count` chunks of `size` bytes, `gapMs` apart, from `atMs`.
struct Arrival
{
    qint64 atMs;
    int count;
    int size;
    int gapMs;
};

struct Logged
{
    int verbatim = 0;   // lines showing the bytes themselves
    int summaries = 0;  // lines counting a flood
    qint64 counted = 0; // bytes the lines account for
};

Logged tally(const QStringList& lines, QStringList* all)
{
    static const QRegularExpression verbatim(QStringLiteral("^< (\\d+) bytes \".*\"$"));
    static const QRegularExpression summary(QStringLiteral(
        "^< (\\d+) bytes in \\d+ ms, a flood: counted, not logged byte for byte; they began with \".+\"$"));
    Logged logged;
    for (const QString& line : lines) {
        *all << line;
        if (const auto counted = summary.match(line); counted.hasMatch()) {
            ++logged.summaries;
            logged.counted += counted.captured(1).toLongLong();
        } else if (const auto shown = verbatim.match(line); shown.hasMatch()) {
            ++logged.verbatim;
            logged.counted += shown.captured(1).toLongLong();
        }
    }
    return logged;
}

} // namespace

Q_DECLARE_METATYPE(QList<Arrival>)

class TestReceivedBytesLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByteAccountedFor_data();
    void everyByteAccountedFor();
};

void TestReceivedBytesLog::everyByteAccountedFor_data()
{
    // clang-format off
    QTest::addColumn<QList<Arrival>>("arrivals");
    QTest::addColumn<bool>("requestAtEnd"); // a request follows, else the port closes
    QTest::addColumn<int>("verbatim");      // lines of bytes; -1: whatever
    QTest::addColumn<int>("summaries");     // lines of counts

    QTest::newRow("a settings dump")
        << QList<Arrival>{{0, 1, 4400, 0}} << false << 1 << 0;
    QTest::newRow("card lines every 1.5 s for ten minutes")
        << QList<Arrival>{{0, 400, 40, 1500}} << false << 400 << 0;
    QTest::newRow("a pseudo-terminal's flood: 1 MiB a second for 3 s")
        << QList<Arrival>{{0, 750, 4096, 4}} << false << 4 << 3;
    // 1000 bytes a second drain the allowance (16 KiB, refilled at 256 a
    // second) in 22 s; then one line a second.
    QTest::newRow("a 9600-baud flood for a minute, in USB packets")
        << QList<Arrival>{{0, 7500, 8, 8}} << true << -1 << 38;
    QTest::newRow("the flood stops; a second later a card line")
        << QList<Arrival>{{0, 750, 4096, 4}, {4100, 1, 40, 0}} << false << 5 << 3;
    // clang-format on
}

void TestReceivedBytesLog::everyByteAccountedFor()
{
    QFETCH(QList<Arrival>, arrivals);
    QFETCH(bool, requestAtEnd);
    QFETCH(int, verbatim);
    QFETCH(int, summaries);

    ReceivedBytesLog log;
    Logged logged;
    QStringList lines;
    qint64 total = 0;
    qint64 lastMs = 0;
    const auto add = [&](const Logged& more) {
        logged.verbatim += more.verbatim;
        logged.summaries += more.summaries;
        logged.counted += more.counted;
    };
    for (const Arrival& arrival : arrivals) {
        for (int i = 0; i < arrival.count; ++i) {
            lastMs = arrival.atMs + qint64(i) * arrival.gapMs;
            add(tally(log.received(QByteArray(arrival.size, 'x'), lastMs), &lines));
            total += arrival.size;
        }
    }
    add(tally(requestAtEnd ? log.requestSent(lastMs + 1) : log.flush(), &lines));

    QCOMPARE(logged.counted, total);
    QCOMPARE(logged.verbatim + logged.summaries, lines.size());
    if (verbatim >= 0)
        QCOMPARE(logged.verbatim, verbatim);
    QCOMPARE(logged.summaries, summaries);
    QCOMPARE(log.flush(), QStringList());

    // After a request the whole allowance is back: a dump is logged whole.
    QCOMPARE(tally(log.requestSent(lastMs + 2), &lines).summaries, 0);
    QCOMPARE(tally(log.received(QByteArray(ReceivedBytesLog::BurstBytes, 'd'), lastMs + 3), &lines).verbatim, 1);
}

QTEST_APPLESS_MAIN(TestReceivedBytesLog)
#include "tst_receivedbyteslog.moc"
