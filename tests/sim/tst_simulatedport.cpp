// The line the command tests run on (a port onto the reader simulated in
// the program, SimulatedPort) against the line the programs run on (the
// serial port, SerialComm, here on the simulator's pseudo-terminal): each
// case runs on both, so what a command test shows in process holds on a
// port. The exchange's and the commands' own behaviour is tested elsewhere;
// here only what they take from the line.

#include "Succeeded.h"
#include "link/CommandExchange.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"
#include "sim/InProcessSimulator.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The dump request; the reply ends in a CR.
const QByteArray DumpRequest("ZGET\r");

} // namespace

class TestSimulatedPort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();

    void nothingLeavesBeforeTheEventLoop();
    void closeLetsQueuedBytesGo();
    void drainTakesTheLineTime();
    void purgeDiscardsWhatArrived();
    void dataSinkTakesEveryByte();
    void outputWhileClosedIsLost();
    void pulledLineIsToldFromTheEventLoop();
    void reopenedAfterThePlugIsNotLost();

private:
    // Lets `ms` pass on the line's clock, in the event loop.
    void pass(int ms) { Pause(line->Clock(), ms); }

    std::unique_ptr<ReaderSimulator> reader;
    std::unique_ptr<SerialLine> line;
};

void TestSimulatedPort::initTestCase_data()
{
    QTest::addColumn<bool>("inProcess");
    QTest::newRow("serial port") << false;
    QTest::newRow("in process") << true;
}

void TestSimulatedPort::init()
{
    QFETCH_GLOBAL(bool, inProcess);
    if (inProcess) {
        auto simulated = std::make_unique<InProcessSimulator>();
        line = simulated->makePort();
        reader = std::move(simulated);
    } else {
        reader = std::make_unique<ReaderSimulator>();
        line = std::make_unique<SerialComm>();
    }
    QVERIFY_SUCCEEDED(reader->start());
    line->SetDeviceName(reader->portPath().toLocal8Bit());
    line->SetBaudrate(9600);
    QVERIFY_SUCCEEDED(line->Open());
}

void TestSimulatedPort::cleanup()
{
    line.reset();
    reader.reset();
}

// A request is only queued: a purge right after it cannot lose its reply,
// and nothing has reached the reader until the event loop runs.
void TestSimulatedPort::nothingLeavesBeforeTheEventLoop()
{
    CommandExchange exchange(*line);
    line->WriteBuf(DumpRequest.constData(), int(DumpRequest.size()));
    QThread::msleep(20); // a port's system would have sent them by now
    QCOMPARE(reader->received(), QByteArray());
    line->PurgeReadWrite();
    QCOMPARE(exchange.SendWait(DumpRequest, "\r", 5000), WaitEnd::Answered);
    QCOMPARE(reader->received(), DumpRequest);
}

// Bytes written just before a close leave whole, although the event loop
// never ran in between (the boot request before the boot loader's port).
void TestSimulatedPort::closeLetsQueuedBytesGo()
{
    const QByteArray request("RPOG\xC0\r", 6);
    line->WriteBuf(request.constData(), int(request.size()));
    line->Close();
    QVERIFY(!line->Active());
    QVERIFY(reader->waitForReceived(request, 2000));
}

// Drained means on the wire: the time 9600 baud needs for the bytes has
// passed on the line's clock, and the reader has them.
void TestSimulatedPort::drainTakesTheLineTime()
{
    const QByteArray bytes(96, 'x'); // 100 ms at 9600 baud
    const qint64 start = line->Clock().elapsedMs();
    line->WriteBuf(bytes.constData(), int(bytes.size()));
    QVERIFY(line->Drain());
    QVERIFY2(line->Clock().elapsedMs() - start >= 100, qPrintable(QString::number(line->Clock().elapsedMs() - start)));
    QVERIFY(reader->waitForReceived(bytes, 2000));
    QVERIFY(line->Drain()); // nothing waits: at once
}

void TestSimulatedPort::purgeDiscardsWhatArrived()
{
    QSignalSpy arrived(line.get(), &SerialLine::RxChar);
    reader->sendRaw("11 22\r\n");
    QTRY_VERIFY(!arrived.isEmpty());
    line->PurgeRead();
    QCOMPARE(line->ReadText(), QByteArray());
    arrived.clear();
    reader->sendRaw("33\r\n");
    QTRY_VERIFY(!arrived.isEmpty());
    QCOMPARE(line->ReadText(), QByteArray("33\r\n"));
}

// The check view's terminal, attached, takes every byte, and the exchange
// hears of none.
void TestSimulatedPort::dataSinkTakesEveryByte()
{
    QSignalSpy arrived(line.get(), &SerialLine::RxChar);
    QByteArray taken;
    line->SetDataSink([&taken](const QByteArray& bytes) { taken += bytes; });
    reader->sendRaw("11 22\r\n");
    reader->sendRaw("No Card\r\n");
    QTRY_COMPARE(taken, QByteArray("11 22\r\nNo Card\r\n"));
    QVERIFY(arrived.isEmpty());
    line->SetDataSink({});
    reader->sendRaw("33\r\n");
    QTRY_VERIFY(!arrived.isEmpty());
    QCOMPARE(line->ReadText(), QByteArray("33\r\n"));
}

// A serial line keeps nothing for the next program that opens the port.
void TestSimulatedPort::outputWhileClosedIsLost()
{
    line->Close();
    reader->sendRaw("while closed\r\n");
    pass(100);
    QVERIFY_SUCCEEDED(line->Open());
    pass(100);
    QCOMPARE(line->ReadText(), QByteArray());
}

// Pulled: the port is closed and the program told once, from the event loop,
// whatever it is doing; a request afterwards ends at once.
void TestSimulatedPort::pulledLineIsToldFromTheEventLoop()
{
    QSignalSpy lost(line.get(), &SerialLine::Lost);
    CommandExchange exchange(*line);
    reader->stop();
    QCOMPARE(lost.count(), 0);
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!line->Active());
    QVERIFY(line->WasLost());
    QCOMPARE(exchange.SendWait(DumpRequest, "\r", 5000), WaitEnd::PortLost);
    pass(100);
    QCOMPARE(lost.count(), 1);
}

// A line pulled and plugged in again before the program has looked: the
// port opened anew is not taken for the one that went away.
void TestSimulatedPort::reopenedAfterThePlugIsNotLost()
{
    QSignalSpy lost(line.get(), &SerialLine::Lost);
    reader->stop();
    QVERIFY_SUCCEEDED(reader->start());
    line->SetDeviceName(reader->portPath().toLocal8Bit());
    QVERIFY_SUCCEEDED(line->Open());
    CommandExchange exchange(*line);
    QCOMPARE(exchange.SendWait(DumpRequest, "\r", 5000), WaitEnd::Answered);
    QCOMPARE(lost.count(), 0);
    QVERIFY(line->Active());
    QVERIFY(!line->WasLost());
}

QTEST_GUILESS_MAIN(TestSimulatedPort)
#include "tst_simulatedport.moc"
