// The log kept in memory: the newest lines within its limit, the oldest
// dropped with a line that counts them, each line stamped as in the log
// file.

#include "link/LogRing.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

class TestLogRing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTheNewestLinesWithinItsLimit();
    void cutsALineTooLongToKeep();
};

void TestLogRing::keepsTheNewestLinesWithinItsLimit()
{
    constexpr int Limit = 4096;
    constexpr int Added = 1000;
    LogRing ring(Limit);
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < Added; ++i) {
        ring.add(start + i, "vireo.link debug: line " + QByteArray::number(i));
        QVERIFY2(ring.held() <= Limit, qPrintable(QString::number(ring.held())));
    }

    QList<QByteArray> lines = ring.text().split('\n');
    QCOMPARE(lines.takeLast(), QByteArray()); // every line ends in "\n"
    const QRegularExpression dropped(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} log: (\\d+) older lines dropped up to here"));
    const QRegularExpressionMatch marker = dropped.match(QString::fromUtf8(lines.takeFirst()));
    QVERIFY(marker.hasMatch());
    QCOMPARE(marker.captured(1).toInt() + lines.size(), Added);
    QVERIFY2(lines.size() > 10, qPrintable(QString::number(lines.size())));
    // The newest, in order, each after the time it was logged at.
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const qsizetype i = Added - lines.size() + k;
        const QByteArray stamp =
            QDateTime::fromMSecsSinceEpoch(start + i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
        QCOMPARE(lines[k], stamp + " vireo.link debug: line " + QByteArray::number(i));
    }
}

void TestLogRing::cutsALineTooLongToKeep()
{
    constexpr int Limit = 4096;
    LogRing ring(Limit);
    ring.add(0, "vireo.link debug: before");
    ring.add(1, QByteArray(10 * Limit, 'x'));
    ring.add(2, "vireo.link debug: after");

    QVERIFY(ring.held() <= Limit);
    const QByteArray text = ring.text();
    QVERIFY2(text.contains(" [cut: 40960 bytes]\n") && text.contains(" vireo.link debug: before\n")
                 && text.endsWith(" vireo.link debug: after\n"),
             text.constData());
}

QTEST_GUILESS_MAIN(TestLogRing)
#include "tst_logring.moc"
