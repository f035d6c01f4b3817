// The command exchange over a real pseudo-terminal: what ends a wait, what
// lands in ReceivedText, and that the wait never ends early.

#include "PtyPeer.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <sys/resource.h>

namespace {

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

class TestCommandExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void replyEndsWait_data();
    void replyEndsWait();
    void instantReplyIsNeverLost();
    void staleReplyIsDiscarded_data();
    void staleReplyIsDiscarded();
    void timeoutZeroReturnsAtOnce();
    void timeoutNeverEndsEarly_data();
    void timeoutNeverEndsEarly();
    void emptyExpectedWaitsWholeTime();
    void lateReplyLandsInReceivedText();
    void closedPortTimesOut();
    void dataSinkStarvesExchange();
    void innerExchangeEndsOuterWait_data();
    void innerExchangeEndsOuterWait();
    void quittingEndsWait();
    void lostPortEndsWaitAtOnce();
    void receivedTextStaysBounded_data();
    void receivedTextStaysBounded();
    void abortEndsWaitAndEveryLaterOne();

private:
    // Whether the wait ended with the expected reply.
    bool answered(const QByteArray& request, const QByteArray& expected, int timeout)
    {
        return exchange->SendWait(request, expected, timeout) == WaitEnd::Answered;
    }

    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<SerialComm> com;
    std::unique_ptr<CommandExchange> exchange;
};

void TestCommandExchange::init()
{
    peer = std::make_unique<PtyPeer>();
    QVERIFY(peer->ok());
    com = std::make_unique<SerialComm>();
    exchange = std::make_unique<CommandExchange>(*com);
    com->SetBaudrate(9600);
    com->SetDeviceName(peer->path().toLocal8Bit());
    com->Open();
    QVERIFY(com->Active());
}

void TestCommandExchange::cleanup()
{
    exchange.reset();
    com.reset();
    peer.reset();
}

void TestCommandExchange::replyEndsWait_data()
{
    // clang-format off
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("atReturn"); // ReceivedText when the wait ends

    QTest::newRow("whole") << QList<QByteArray>{"OK\r"} << 0 << QByteArray("OK\r") << QByteArray("OK\r");
    QTest::newRow("split across chunks")
        << QList<QByteArray>{"O", "K", "\r"} << 15 << QByteArray("OK\r") << QByteArray("OK\r");
    QTest::newRow("text around it")
        << QList<QByteArray>{"noise OK\r tail"} << 0 << QByteArray("OK\r") << QByteArray("noise OK\r tail");
    QTest::newRow("completing chunk carries more")
        << QList<QByteArray>{"ASK106 0", "00\r\nASK106 000\r\n"} << 15 << QByteArray("ASK106 000\r\n")
        << QByteArray("ASK106 000\r\nASK106 000\r\n");
    QTest::newRow("expected twice, first completes")
        << QList<QByteArray>{"a\r\n", "b\r\n"} << 150 << QByteArray("\r\n") << QByteArray("a\r\n");
    QTest::newRow("8-bit and NUL bytes")
        << QList<QByteArray>{QByteArray("\xC0\xFF"), QByteArray("\x00\r", 2)} << 15
        << QByteArray("\xFF\x00\r", 3) << QByteArray("\xC0\xFF\x00\r", 4);
    // clang-format on
}

// The wait ends with the chunk that completes the first occurrence of the
// expected text; everything received, also after it, stays in ReceivedText.
void TestCommandExchange::replyEndsWait()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, gapMs);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, atReturn);
    peer->answer("REQ\r", chunks, gapMs);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(answered("REQ\r", expected, 3000));
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(exchange->ExchangeState, 0);
    QVERIFY(!exchange->COM_Timer.isActive());
    QCOMPARE(exchange->ReceivedText, atReturn);
    QCOMPARE(peer->received(), QByteArray("REQ\r"));

    QTRY_COMPARE(exchange->ReceivedText, chunks.join());
}

// The purge after queuing a request must not discard a reply that the far end
// sends the instant the request reaches it.
void TestCommandExchange::instantReplyIsNeverLost()
{
    peer->answer("ZSAV\r", {"OK\r"});
    for (int i = 0; i < 200; ++i) {
        if (!answered("ZSAV\r", "OK\r", 2000))
            QFAIL(qPrintable(QStringLiteral("reply %1 lost").arg(i)));
    }
}

void TestCommandExchange::staleReplyIsDiscarded_data()
{
    QTest::addColumn<bool>("alreadyRead");
    QTest::newRow("still with the system") << false;
    QTest::newRow("already in the port's buffer") << true;
}

// A late answer to an earlier request never satisfies the next exchange.
void TestCommandExchange::staleReplyIsDiscarded()
{
    QFETCH(bool, alreadyRead);
    // Nobody takes the early bytes before the exchange starts.
    QObject::disconnect(com.get(), &SerialComm::RxChar, exchange.get(), &CommandExchange::COMRxChar);
    peer->send("OK\r");
    if (alreadyRead)
        QTest::qWait(50); // the port reads them into its own buffer
    else
        QThread::msleep(50); // they wait with the system
    connect(com.get(), &SerialComm::RxChar, exchange.get(), &CommandExchange::COMRxChar);

    QVERIFY(!answered("ZSAV\r", "OK\r", 100));
    QCOMPARE(exchange->ExchangeState, 1);
    QCOMPARE(exchange->ReceivedText, QByteArray());
}

// No wait: false at once, no event processed, the request still goes out.
void TestCommandExchange::timeoutZeroReturnsAtOnce()
{
    peer->send("early\r");
    QTest::qWait(50);
    bool eventRan = false;
    QTimer::singleShot(0, this, [&] { eventRan = true; });

    QElapsedTimer clock;
    clock.start();
    QVERIFY(answered("RPOG\xC0\r", {}, 0));
    QVERIFY(clock.elapsed() < 200);
    QVERIFY(!eventRan);
    QCOMPARE(exchange->ExchangeState, 0);
    QCOMPARE(exchange->ReceivedText, QByteArray());
    QVERIFY(!exchange->COM_Timer.isActive());

    QTRY_COMPARE(peer->received(), QByteArray("RPOG\xC0\r"));
}

void TestCommandExchange::timeoutNeverEndsEarly_data()
{
    QTest::addColumn<int>("timeout");
    for (int ms : {1, 16, 50, 120, 333})
        QTest::addRow("%d ms", ms) << ms;
}

void TestCommandExchange::timeoutNeverEndsEarly()
{
    QFETCH(int, timeout);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!answered("ZGET\r", "\r", timeout));
    const qint64 elapsedNs = clock.nsecsElapsed();
    QVERIFY2(elapsedNs >= qint64(timeout) * 1000000, qPrintable(QString::number(elapsedNs)));
    QVERIFY(elapsedNs < (qint64(timeout) + 1000) * 1000000);
    QCOMPARE(exchange->ExchangeState, 1);
    QVERIFY(!exchange->COM_Timer.isActive());
}

// Only the time-out ends a wait for nothing in particular; what arrived meanwhile is kept.
void TestCommandExchange::emptyExpectedWaitsWholeTime()
{
    peer->answer("\x01\x02", {"\r\n", "ASK\r\n"}, 10);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!answered("\xC0\x01\x02\xC0", {}, 150));
    QVERIFY(clock.nsecsElapsed() >= 150 * 1000000LL);
    QCOMPARE(exchange->ReceivedText, QByteArray("\r\nASK\r\n"));
}

void TestCommandExchange::lateReplyLandsInReceivedText()
{
    peer->answer("ZGET\r", {"ZFMT0=x\r"}, 0, 120);
    QVERIFY(!answered("ZGET\r", "\r", 40));
    QCOMPARE(exchange->ExchangeState, 1);
    QCOMPARE(exchange->ReceivedText, QByteArray());

    // Received after the exchange returned: appended, and the state records the match.
    QTRY_COMPARE(exchange->ReceivedText, QByteArray("ZFMT0=x\r"));
    QCOMPARE(exchange->ExchangeState, 0);
    QVERIFY(!exchange->COM_Timer.isActive());
}

void TestCommandExchange::closedPortTimesOut()
{
    com->Close();
    QVERIFY(answered("ZGET\r", "\r", 0));
    QVERIFY(!answered("ZGET\r", "\r", 30));
    QCOMPARE(exchange->ReceivedText, QByteArray());
    QCOMPARE(peer->received(), QByteArray());
}

// While the check view's terminal takes every byte, nothing reaches the
// exchange: a reply there cannot end a wait.
void TestCommandExchange::dataSinkStarvesExchange()
{
    QByteArray sunk;
    com->SetDataSink([&](const QByteArray& bytes) { sunk += bytes; });
    peer->answer("ZGET\r", {"ZFMT0=x\r"});
    QVERIFY(!answered("ZGET\r", "\r", 100));
    QCOMPARE(exchange->ReceivedText, QByteArray());
    QCOMPARE(sunk, QByteArray("ZFMT0=x\r"));
}

void TestCommandExchange::innerExchangeEndsOuterWait_data()
{
    QTest::addColumn<bool>("innerAnswered");
    QTest::addColumn<int>("innerTimeout");
    QTest::newRow("inner answered") << true << 1000;
    QTest::newRow("inner timed out") << false << 60;
    QTest::newRow("inner without wait") << false << 0;
}

// A command started from a window event during a wait runs its own exchange
// inside it; the outer wait then ends at once with the inner one's result.
void TestCommandExchange::innerExchangeEndsOuterWait()
{
    QFETCH(bool, innerAnswered);
    QFETCH(int, innerTimeout);
    if (innerAnswered)
        peer->answer("INNER\r", {"OK\r"});

    bool innerResult = false;
    bool innerRan = false;
    QTimer::singleShot(20, this, [&] {
        innerResult = answered("INNER\r", "OK\r", innerTimeout);
        innerRan = true;
    });
    QElapsedTimer clock;
    clock.start();
    const bool outerResult = answered("OUTER\r", "never\r", 5000);
    QVERIFY(innerRan);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(outerResult, innerResult);
    QCOMPARE(innerResult, innerAnswered || innerTimeout == 0);

    // Nothing of the outer wait lingers to end a later one.
    QVERIFY(!answered("NEXT\r", "never\r", 80));
    QVERIFY(clock.elapsed() >= 100);
}

// The window closed during a wait quits the application: the wait must end
// at once (every event loop returns immediately from then on), not spin.
void TestCommandExchange::quittingEndsWait()
{
    bool result = true;
    qint64 waited = -1;
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(30, qApp, [] { QCoreApplication::exit(0); });
        QElapsedTimer clock;
        clock.start();
        result = answered("ZGET\r", "\r", 5000);
        waited = clock.elapsed();
    });
    QCoreApplication::exec();
    QVERIFY(waited >= 0);
    QVERIFY2(waited < 1000, qPrintable(QString::number(waited)));
    QVERIFY(!result);
    QCOMPARE(exchange->ExchangeState, 1);
    QVERIFY(!exchange->COM_Timer.isActive());
}

// A line that goes away mid-wait (adapter pulled) ends the wait at once,
// closes the port and costs no CPU; later exchanges end at once without
// sending; a line that is back works again.
void TestCommandExchange::lostPortEndsWaitAtOnce()
{
    QSignalSpy lost(com.get(), &SerialComm::Lost);
    QTimer::singleShot(100, this, [this] { peer->hangUp(); });
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(exchange->SendWait("ZGET\r", "\r", 5000), WaitEnd::PortLost);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(exchange->ExchangeState, int(CommandExchange::PortLost));
    QVERIFY(!exchange->COM_Timer.isActive());
    QVERIFY(!com->Active());
    QVERIFY(com->WasLost());

    // The port, closed at once, reports nothing more: the program idles.
    QTest::qWait(1000);
    const double cpu = cpuSeconds() - cpuBefore;
    QVERIFY2(cpu < 0.3, qPrintable(QStringLiteral("%1 s of CPU in %2 ms").arg(cpu).arg(clock.elapsed())));
    QCOMPARE(lost.count(), 1);

    clock.restart();
    QCOMPARE(exchange->SendWait("ZSAV\r", "OK\r", 1000), WaitEnd::PortLost);
    QVERIFY(clock.elapsed() < 100);

    // Plugged in again: the next open works.
    peer = std::make_unique<PtyPeer>();
    QVERIFY(peer->ok());
    peer->answer("ZSAV\r", {"OK\r"});
    com->SetDeviceName(peer->path().toLocal8Bit());
    com->Open();
    QVERIFY(!com->WasLost());
    QCOMPARE(exchange->SendWait("ZSAV\r", "OK\r", 2000), WaitEnd::Answered);
}

namespace {

// `size` printable bytes in a cycle of 89 (no CR, no LF): a neighbour
// differs from each byte, so a cut one byte off shows.
QByteArray varied(qsizetype size, int offset = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(0x21 + (i + offset) % 89);
    return bytes;
}

} // namespace

void TestCommandExchange::receivedTextStaysBounded_data()
{
    // clang-format off
    const QByteArray flood = varied(300 * 1024);
    QByteArray dump;
    for (int item = 0; item < 16; ++item)
        dump += "ZF" + QByteArray::number(item % 10) + "T" + QByteArray(256, char('a' + item)) + '\t';
    dump += "ZNET0\r";

    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("answered");

    QTest::newRow("flood, then the reply") << QList<QByteArray>{flood, "OK\r"} << QByteArray("OK\r") << true;
    QTest::newRow("reply split across the cut") << QList<QByteArray>{flood + "O", "K\r"} << QByteArray("OK\r") << true;
    QTest::newRow("flood without the reply") << QList<QByteArray>{flood} << QByteArray("\r") << false;
    QTest::newRow("the largest dump, whole") << QList<QByteArray>{dump} << QByteArray("\r") << true;
    // clang-format on
}

// A reader flooding the line cannot exhaust memory, and the reply is still
// found: what is kept is exactly the newest 64 KiB (a real dump whole).
void TestCommandExchange::receivedTextStaysBounded()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, expected);
    QFETCH(bool, answered);
    peer->answer("REQ\r", chunks, 30);

    const WaitEnd end = exchange->SendWait("REQ\r", expected, answered ? 5000 : 600);
    QCOMPARE(end, answered ? WaitEnd::Answered : WaitEnd::TimedOut);
    const QByteArray sent = chunks.join();
    QCOMPARE(exchange->ReceivedText.size(), std::min(sent.size(), CommandExchange::ReceivedTextLimit));
    QVERIFY(exchange->ReceivedText == sent.right(CommandExchange::ReceivedTextLimit));

    // More flood after the reply: the text the reply ended stays first, and
    // the newcomers follow it as far as the limit allows.
    if (answered) {
        const QByteArray atReturn = exchange->ReceivedText;
        const QByteArray more = varied(200 * 1024, 7);
        peer->send(more);
        QTRY_COMPARE(exchange->ReceivedText.size(), CommandExchange::ReceivedTextLimit);
        QTest::qWait(100);
        QVERIFY(exchange->ReceivedText == (atReturn + more).left(CommandExchange::ReceivedTextLimit));
    }
}

// Closing the program in the middle of a command: the wait ends at once, and
// nothing more is sent.
void TestCommandExchange::abortEndsWaitAndEveryLaterOne()
{
    QTimer::singleShot(50, this, [this] { exchange->Abort(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(exchange->SendWait("FIRST\r", "never\r", 5000), WaitEnd::Aborted);
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(exchange->ExchangeState, int(CommandExchange::Aborted));
    QVERIFY(!exchange->COM_Timer.isActive());
    QVERIFY(exchange->IsAborted());

    QCOMPARE(exchange->SendWait("NEXT\r", "never\r", 5000), WaitEnd::Aborted);
    QCOMPARE(exchange->ExchangeState, int(CommandExchange::Aborted));
    QTest::qWait(50);
    QCOMPARE(peer->received(), QByteArray("FIRST\r"));
}

QTEST_GUILESS_MAIN(TestCommandExchange)
#include "tst_commandexchange.moc"
