// The serial component and the port-opening procedure over a real
// pseudo-terminal.

#include "PtyPeer.h"
#include "format/CodePage.h"
#include "link/DeviceHolder.h"
#include "link/OpenReaderPort.h"
#include "link/SerialComm.h"
#include "link/WaitClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

class TestSerialComm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openSetsTheLine();
    void bytesKeepTheirOrderBothWays();
    void closeDeliversQueuedBytes_data();
    void closeDeliversQueuedBytes();
    void dataSinkTakesEveryByte();
    void drainWaitsForTheLine();
    void lostLineIsClosedWithoutAWait();
    void openFailureThrows_data();
    void openFailureThrows();
    void openReaderPort();
    void openReaderPortFailure_data();
    void openReaderPortFailure();
    void oneDeviceUnderTwoNames();
    void pauseLastsItsTime();

private:
    std::unique_ptr<PtyPeer> peer;
    std::unique_ptr<SerialComm> com;

    void open()
    {
        com->SetBaudrate(9600);
        com->SetDeviceName(peer->path().toLocal8Bit());
        com->Open();
    }
};

void TestSerialComm::init()
{
    peer = std::make_unique<PtyPeer>();
    QVERIFY(peer->ok());
    com = std::make_unique<SerialComm>();
}

void TestSerialComm::cleanup()
{
    com.reset();
    peer.reset();
}

// 9600 8N1, no flow control; a pseudo-terminal refusing DTR/RTS is no failure.
void TestSerialComm::openSetsTheLine()
{
    open();
    QVERIFY(com->Active());
    const termios t = peer->lineSettings();
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(cfgetispeed(&t), speed_t(B9600));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(t.c_iflag & (IXON | IXOFF | IXANY), tcflag_t(0));

    com->Close();
    QVERIFY(!com->Active());
    com->Close(); // closing a closed port does nothing
}

void TestSerialComm::bytesKeepTheirOrderBothWays()
{
    open();
    QByteArray pattern(20000, Qt::Uninitialized);
    for (qsizetype i = 0; i < pattern.size(); ++i)
        pattern[i] = char((i * 7 + i / 256) & 0xFF);

    // Out: queued in pieces, never blocking the caller.
    QElapsedTimer clock;
    clock.start();
    for (qsizetype at = 0; at < pattern.size(); at += 1000)
        com->WriteBuf(pattern.constData() + at, 1000);
    QVERIFY(clock.elapsed() < 50);
    QTRY_VERIFY(peer->received().size() >= pattern.size());
    QCOMPARE(peer->received(), pattern);

    // In: every RxChar on this thread, ReadText takes the bytes in order.
    QByteArray got;
    int events = 0;
    connect(com.get(), &SerialComm::RxChar, this, [&](int count) {
        QCOMPARE(QThread::currentThread(), thread());
        QVERIFY(count > 0);
        ++events;
        got += com->ReadText();
    });
    peer->send(pattern);
    QTRY_COMPARE(got.size(), pattern.size());
    QCOMPARE(got, pattern);
    QVERIFY(events > 0);
    QCOMPARE(com->ReadText(), QByteArray());
}

void TestSerialComm::closeDeliversQueuedBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("boot request, 15 ms, close") << QByteArray("RPOG\xC0\r") << 15;
    QTest::newRow("large write, close at once") << QByteArray(50000, 'x') << 0;
}

// Bytes written just before a close leave whole, although the event loop
// never ran in between (the firmware command's boot request).
void TestSerialComm::closeDeliversQueuedBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, pauseMs);
    open();
    com->WriteBuf(bytes.constData(), int(bytes.size()));
    QThread::msleep(ulong(pauseMs)); // no event loop: the close alone must send them
    com->Close();
    QVERIFY(!com->Active());
    QVERIFY(peer->waitForReceivedSize(bytes.size(), 2000));
    QCOMPARE(peer->received(), bytes);
}

void TestSerialComm::dataSinkTakesEveryByte()
{
    open();
    QSignalSpy rxChar(com.get(), &SerialComm::RxChar);
    QByteArray sunk;
    com->SetDataSink([&](const QByteArray& bytes) { sunk += bytes; });
    QVERIFY(com->HasDataSink());

    peer->send("card 1\r\n");
    QTest::qWait(20);
    peer->send(QByteArray("\xC0\x00\xFF", 3));
    QTRY_COMPARE(sunk, QByteArray("card 1\r\n\xC0\x00\xFF", 11));
    QCOMPARE(rxChar.count(), 0);
    QCOMPARE(com->ReadText(), QByteArray());

    // Detached: the received-characters event is back.
    com->SetDataSink({});
    QVERIFY(!com->HasDataSink());
    peer->send("OK\r");
    QTRY_COMPARE(rxChar.count(), 1);
    QCOMPARE(com->ReadText(), QByteArray("OK\r"));
    QCOMPARE(sunk.size(), 11);
}

// Drained means on the wire: at least the time 9600 baud needs, even where
// the system (a pseudo-terminal) takes the bytes at once.
void TestSerialComm::drainWaitsForTheLine()
{
    open();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(com->Drain()); // nothing queued: at once
    QVERIFY(clock.elapsed() < 50);

    const QByteArray bytes(96, 'd'); // 100 ms on the line
    com->WriteBuf(bytes.constData(), int(bytes.size()));
    clock.restart();
    QVERIFY(com->Drain());
    QVERIFY2(clock.nsecsElapsed() >= 100 * 1000000LL, qPrintable(QString::number(clock.nsecsElapsed())));
    QVERIFY(peer->waitForReceivedSize(bytes.size(), 2000));
    QCOMPARE(peer->received(), bytes);
}

// The check view waits for nothing: a line that goes away is still noticed,
// the port closed and the program told once.
void TestSerialComm::lostLineIsClosedWithoutAWait()
{
    open();
    com->SetDataSink([](const QByteArray&) {});
    QSignalSpy lost(com.get(), &SerialComm::Lost);
    peer->hangUp();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(!com->Active());
    QVERIFY(com->WasLost());
    QVERIFY(!com->Drain());
    QTest::qWait(100);
    QCOMPARE(lost.count(), 1);
}

void TestSerialComm::openFailureThrows_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("missing device") << QByteArray("/dev/vireo-no-such-port");
    QTest::newRow("bare name") << QByteArray("COM7");
}

void TestSerialComm::openFailureThrows()
{
    QFETCH(QByteArray, name);
    com->SetDeviceName(name);
    QCOMPARE(com->Open().end, CommandResult::NotOpened);
    QVERIFY(!com->Active());
    // Nothing is sent or received on a closed port, and nothing fails.
    com->WriteBuf("x", 1);
    com->PurgeReadWrite();
    QCOMPARE(com->ReadText(), QByteArray());
}

// Close first, 9600 baud, the caller's step, then open.
void TestSerialComm::openReaderPort()
{
    open();
    com->SetBaudrate(1200);
    bool hookRan = false;
    OpenPortOptions options;
    options.afterBaudrate = [&] {
        hookRan = true;
        QVERIFY(!com->Active());
        QCOMPARE(com->Baudrate(), 9600);
    };
    options.pauseBeforeOpenMs = 100;

    QElapsedTimer clock;
    clock.start();
    const CommandResult opened = OpenReaderPort(*com, peer->path().toLocal8Bit(), options);
    QVERIFY(opened.succeeded());
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(hookRan);
    QVERIFY(opened.message.isEmpty());
    QVERIFY(com->Active());
    QCOMPARE(com->DeviceName(), peer->path().toLocal8Bit());
    const termios line = peer->lineSettings();
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
}

void TestSerialComm::openReaderPortFailure_data()
{
    QTest::addColumn<QByteArray>("portName");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray("/dev/vireo-no-such-port")
                             << QStringLiteral("Ошибка открытия /dev/vireo-no-such-port")
                             << QStringLiteral("Порт не найден: устройство отключено или имя неверно.");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Ошибка открытия ") << QStringLiteral("Порт не выбран.");
    QTest::newRow("code-page name") << ToAnsi(QStringLiteral("порт")) << QStringLiteral("Ошибка открытия порт")
                                    << QStringLiteral("Порт не найден: устройство отключено или имя неверно.");
    // Another component of this very program holds it: the holder is named.
    QTest::newRow("held by another program")
        << QByteArray() << QString()
        << QStringLiteral(
               "Порт занят другой программой: tst_serialcomm (PID %1), запущенной командой «%2». "
               "Дождитесь её окончания или закройте её и повторите.")
               .arg(QString::number(QCoreApplication::applicationPid()),
                    QCoreApplication::arguments().join(QLatin1Char(' ')));
    QTest::newRow("no serial port") << QByteArray("/dev/null") << QStringLiteral("Ошибка открытия /dev/null")
                                    << QStringLiteral("Это устройство не последовательный порт.");
}

// The first line names the port; the second says why, in the installer's words.
void TestSerialComm::openReaderPortFailure()
{
    QFETCH(QByteArray, portName);
    QFETCH(QString, firstLine);
    QFETCH(QString, reason);
    SerialComm other;
    if (firstLine.isEmpty()) {
        portName = peer->path().toLocal8Bit();
        firstLine = QStringLiteral("Ошибка открытия ") + peer->path();
        other.SetBaudrate(9600);
        other.SetDeviceName(portName);
        other.Open();
    } else {
        open(); // a port left open by an earlier command is closed first
    }
    const CommandResult opened = OpenReaderPort(*com, portName);
    QCOMPARE(opened.end, CommandResult::NotOpened);
    QCOMPARE(opened.message, firstLine + QLatin1Char('\n') + reason);
    QVERIFY(!com->Active());
    // A failed open keeps no lock on the device.
    if (!portName.isEmpty() && !other.Active())
        QVERIFY(!DeviceLockHolder(QString::fromLocal8Bit(portName)));
}

// One device, whatever its name: a port open through a symlink keeps the
// same device from opening through its own path, also for root (who
// passes the port's exclusive mode), until it closes.
void TestSerialComm::oneDeviceUnderTwoNames()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("reader"));
    QVERIFY(QFile::link(peer->path(), link));
    com->SetBaudrate(9600);
    com->SetDeviceName(QFile::encodeName(link));
    com->Open();

    SerialComm other;
    other.SetBaudrate(9600);
    other.SetDeviceName(peer->path().toLocal8Bit());
    const CommandResult refused = other.Open();
    QCOMPARE(refused.end, CommandResult::NotOpened);
    QVERIFY2(
        refused.message.contains(QStringLiteral("(PID %1)").arg(QString::number(QCoreApplication::applicationPid()))),
        qPrintable(refused.message));
    QVERIFY(!other.Active());
    // The holder's line is untouched: what it sends still goes out.
    com->WriteBuf("held\r", 5);
    QVERIFY(com->Drain());
    QVERIFY(peer->waitForReceivedSize(5, 2000));
    QCOMPARE(peer->received(), QByteArray("held\r"));

    com->Close();
    other.Open();
    QVERIFY(other.Active());
}

// A pause runs the event loop and lasts its time, also when the program
// quits in the middle of it (every event loop then returns at once).
void TestSerialComm::pauseLastsItsTime()
{
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(5);
    qint64 paused = -1;
    QTimer::singleShot(0, this, [&] {
        QTimer::singleShot(30, qApp, [] { QCoreApplication::exit(0); });
        QElapsedTimer clock;
        clock.start();
        Pause(RealTime(), 100);
        paused = clock.elapsed();
    });
    QCoreApplication::exec();
    QVERIFY2(paused >= 100, qPrintable(QString::number(paused)));
    QVERIFY(ticks > 0);
}

QTEST_GUILESS_MAIN(TestSerialComm)
#include "tst_serialcomm.moc"
