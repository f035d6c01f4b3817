// The reader simulator seen from the configurator's side of its
// pseudo-terminal: what it answers, how its faults look on the wire, its boot
// loader and its spontaneous card lines. What the integration tests already
// show through the configurator (a silent reader, an error answer, a delay,
// clipped texts, the boot loader's faults) is not repeated here; what they
// rely on without seeing it (the exact bytes, the chunks, the pacing, the
// line's life) is.

#include "Succeeded.h"
#include "sim/PseudoTerminal.h"
#include "sim/ReaderSimulator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace {

// The configurator's end of the line, opened as a port is -- but without
// the configurator's code: the simulator is the other tests' oracle, and is
// checked here on its own.
class Line
{
public:
    explicit Line(const QString& path) : fd_(OpenRawTerminal(path)) {}
    ~Line()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void write(const QByteArray& bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

    // Collects what arrives until `needle` has come (or the time is up).
    QByteArray readUntil(const QByteArray& needle, int timeoutMs = 2000)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (!got.contains(needle) && clock.elapsed() < timeoutMs)
            got += readOnce(int(timeoutMs - clock.elapsed()));
        return got;
    }

    // Collects everything that arrives within `ms`.
    QByteArray readFor(int ms)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            got += readOnce(int(ms - clock.elapsed()));
        return got;
    }

    // The reply to one request, with a short look for anything trailing it.
    QByteArray exchange(const QByteArray& request, const QByteArray& end = "\n")
    {
        write(request);
        QByteArray got = readUntil(end);
        return got + readFor(30);
    }

private:
    QByteArray readOnce(int timeoutMs)
    {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, std::max(timeoutMs, 0)) <= 0)
            return {};
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }

    int fd_;
};

const QByteArray DefaultDump =
    "ZVER1.0\tZFMT%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n\tZARGb0 b1 b2 b3 b4 b5 b6 b7\t"
    "ZFME\tZARE\tZFMM\tZARM\tZFMH\tZARH\tZFMI\tZARI\tZNOCNo Card\\r\\n\tZBOR01234567\t"
    "ZWGD26\tZDIR0\tZRPT0\tZNET0\r\n";

QByteArray slip(const QByteArray& frame)
{
    QByteArray out;
    for (char c : frame) {
        if (c == char(0xC0))
            out += "\xDB\xDC";
        else if (c == char(0xDB))
            out += "\xDB\xDD";
        else
            out += c;
    }
    return out + char(0xC0);
}

const QByteArray BootRequest("RPOG\xC0\r", 6);
const QByteArray Greeting("PROG\xC0", 5);

} // namespace

class TestReaderSimulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        sim = std::make_unique<ReaderSimulator>();
        QString error;
        QVERIFY_SUCCEEDED(sim->start());
        line = std::make_unique<Line>(sim->portPath());
        QVERIFY(line->isOpen());
    }
    void cleanup()
    {
        line.reset();
        sim.reset();
    }

    void answersEachRequest_data();
    void answersEachRequest();
    void setRequestsChangeWhatTheReaderHolds();
    void faults_data();
    void faults();
    void chunkingSplitsOutputWithGaps();
    void bootLoaderAnswersGreetingAndAcknowledgesBlocks();
    void pacingKeepsToTheLineRate();
    void cardLinesAlternateWithNoCardText();
    void lineKeepsNothingForTheNextPort();
    void hangUpPullsTheLine();
    void lineLogTimesEachByte();
    void floodSendsWithoutLineEnds();
    void symlinkIsPlacedAndRemoved();
    void programServesUntilTerminated();

private:
    std::unique_ptr<ReaderSimulator> sim;
    std::unique_ptr<Line> line;
};

void TestReaderSimulator::answersEachRequest_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("dump") << QByteArray("ZGET\r") << DefaultDump;
    QTest::newRow("text") << QByteArray("ZFMT%d\\r\r") << QByteArray("ZFMT0\r\n");
    QTest::newRow("empty text") << QByteArray("ZNOC\r") << QByteArray("ZNOC0\r\n");
    QTest::newRow("byte order") << QByteArray("ZBOR76543210\r") << QByteArray("ZBOR0\r\n");
    QTest::newRow("store") << QByteArray("ZSAV\r") << QByteArray("ZSAV0\r\n");
    QTest::newRow("wiegand echoed") << QByteArray("ZWGD26\r\n") << QByteArray("ZWGD26\r\n");
    QTest::newRow("network echoed") << QByteArray("ZNET2\r\n") << QByteArray("ZNET2\r\n");
    QTest::newRow("two requests in one write")
        << QByteArray("ZDIR1\r\nZARI\r") << QByteArray("ZDIR1\r\nZARI0\r\n");
    QTest::newRow("unknown") << QByteArray("HELLO\r") << QByteArray("ERR\r\n");
    QTest::newRow("wiegand not a variant") << QByteArray("ZWGD27\r\n") << QByteArray("ERR\r\n");
    QTest::newRow("network out of range") << QByteArray("ZNET-1\r\n") << QByteArray("ERR\r\n");
    QTest::newRow("number with junk") << QByteArray("ZRPT1x\r\n") << QByteArray("ERR\r\n");
    // clang-format on
}

void TestReaderSimulator::answersEachRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    line->write(request);
    QByteArray got = line->readUntil(reply);
    got += line->readFor(30);
    QCOMPARE(got, reply);
    QVERIFY(sim->waitForReceived(request, 1000));
}

void TestReaderSimulator::setRequestsChangeWhatTheReaderHolds()
{
    ReaderSettings expected;
    expected.formats = {"A%d", "", "E\tX", "M", "H"};
    expected.arguments = {"b0", "b1", "", "w01", "i0123"};
    expected.noCard = "";
    expected.byteOrder = "76543210";
    expected.wiegandBits = 58;
    expected.compat = 1;
    expected.repeat = 1;
    expected.network = 2;

    const char* formats[] = {"ZFMT", "ZFME", "ZFMM", "ZFMH", "ZFMI"};
    const char* arguments[] = {"ZARG", "ZARE", "ZARM", "ZARH", "ZARI"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(line->exchange(formats[i] + expected.formats[i] + '\r'), formats[i] + QByteArray("0\r\n"));
        QCOMPARE(line->exchange(arguments[i] + expected.arguments[i] + '\r'), arguments[i] + QByteArray("0\r\n"));
    }
    line->exchange("ZNOC\r");
    line->exchange("ZBOR76543210\r");
    for (const QByteArray numeric : {"ZWGD58\r\n", "ZDIR1\r\n", "ZRPT1\r\n", "ZNET2\r\n"})
        QCOMPARE(line->exchange(numeric), numeric);
    QCOMPARE(sim->settings(), expected);
    QCOMPARE(sim->storeCount(), 0);
    QCOMPARE(sim->storedSettings(), ReaderSettings());

    QCOMPARE(line->exchange("ZSAV\r"), QByteArray("ZSAV0\r\n"));
    QCOMPARE(sim->storeCount(), 1);
    QCOMPARE(sim->storedSettings(), expected);

    // The dump carries the values back in the form they were set in.
    const QByteArray dump = line->exchange("ZGET\r");
    QVERIFY(dump.startsWith("ZVER1.0\tZFMTA%d\tZARGb0\tZFME\tZARE"));
    QVERIFY(dump.endsWith("\tZNOC\tZBOR76543210\tZWGD58\tZDIR1\tZRPT1\tZNET2\r\n"));

    // Settings placed from the test side are what the next dump shows.
    sim->setSettings(ReaderSettings());
    QCOMPARE(line->exchange("ZGET\r"), DefaultDump);
}

void TestReaderSimulator::faults_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("error reply") << QByteArray("error") << QByteArray("ZARG\r") << QByteArray("ZARG1\r\n");
    QTest::newRow("surround") << QByteArray("surround") << QByteArray("ZWGD34\r\n")
                              << QByteArray("junk ZWGD34\r\n tail");
}

void TestReaderSimulator::faults()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);

    if (fault == "error")
        sim->setErrorReply("ZARG", "ZARG1\r\n");
    else
        sim->setSurround("junk ", " tail");

    const ReaderSettings before = sim->settings();
    line->write(request);
    QByteArray got = line->readUntil(reply);
    got += line->readFor(30);
    QCOMPARE(got, reply);
    if (fault == "error")
        QCOMPARE(sim->settings(), before); // a refused request changes nothing
}

void TestReaderSimulator::chunkingSplitsOutputWithGaps()
{
    sim->setChunking(3, 40);
    QElapsedTimer clock;
    clock.start();
    line->write("ZSAV\r");
    // Three pieces, so the first read must stop short of the whole reply.
    const QByteArray first = line->readUntil("Z");
    QVERIFY2(first.size() <= 3, first.constData());
    const QByteArray rest = line->readUntil("\r\n");
    QCOMPARE(first + rest, QByteArray("ZSAV0\r\n"));
    QVERIFY2(clock.elapsed() >= 75, QByteArray::number(clock.elapsed()).constData());
}

void TestReaderSimulator::bootLoaderAnswersGreetingAndAcknowledgesBlocks()
{
    QVERIFY(!sim->inBootLoader());
    line->write(BootRequest);
    QVERIFY(sim->waitForReceived(BootRequest, 1000));
    QTRY_VERIFY_WITH_TIMEOUT(sim->inBootLoader(), 1000);
    QCOMPARE(line->readFor(30), QByteArray()); // the boot request has no answer
    // A frame before the greeting's answer is no block.
    line->write(slip("noise"));

    QCOMPARE(line->exchange(Greeting), QByteArray("ASK106 000\r\n"));
    QCOMPARE(sim->greetingsReceived(), 1);

    // Blocks full of the two bytes SLIP escapes, and one that looks like a greeting.
    const QByteArray block0 = QByteArray(131, char(0xC0)) + QByteArray(131, char(0xDB));
    const QByteArray block1 = QByteArray("\xDB\xC0 ab \xC0\xDB", 8);
    const QByteArray block2 = "PROG";
    QCOMPARE(slip(block0).size(), 525);
    for (const QByteArray& block : {block0, block1, block2})
        QCOMPARE(line->exchange(slip(block)), QByteArray("\r\n"));

    QCOMPARE(sim->bootFrames(), (QList<QByteArray>{block0, block1, block2}));
    QCOMPARE(sim->bootPayload(), block0 + block1 + block2);
    QCOMPARE(sim->greetingsReceived(), 1);

    // After a reset the running firmware answers again.
    sim->leaveBootLoader();
    QCOMPARE(line->exchange("ZSAV\r"), QByteArray("ZSAV0\r\n"));
}

void TestReaderSimulator::pacingKeepsToTheLineRate()
{
    sim->setPacing(true);
    // 1.04 ms a byte each way: the dump request (5 bytes) in, the dump out.
    QElapsedTimer clock;
    clock.start();
    line->write("ZGET\r");
    const QByteArray dump = line->readUntil("\r\n");
    const qint64 took = clock.elapsed();
    const double bound = (5 + DefaultDump.size()) * 10.0 / 9.6;
    QCOMPARE(dump, DefaultDump);
    // Loose above: a loaded machine adds latency, not rate.
    QVERIFY2(took >= bound * 0.95 && took <= bound * 2 + 100,
             qPrintable(QStringLiteral("%1 ms for a bound of %2 ms").arg(took).arg(bound)));

    // A long request is taken as arriving at the line rate: no answer before its last byte.
    const QByteArray request = "ZFMT" + QByteArray(240, 'x') + '\r';
    clock.restart();
    line->write(request);
    QCOMPARE(line->readUntil("\r\n"), QByteArray("ZFMT0\r\n"));
    QVERIFY2(clock.elapsed() >= (request.size() + 7) * 10 / 9.6 * 0.95,
             QByteArray::number(clock.elapsed()).constData());
}

void TestReaderSimulator::cardLinesAlternateWithNoCardText()
{
    ReaderSettings settings;
    settings.formats[2] = "M:%02X%02X\\r\\n";
    settings.arguments[2] = "b1 b0";
    settings.formats[3] = "never";
    settings.arguments[3] = "q9"; // does not parse
    settings.noCard = "gone\\r\\n";
    sim->setSettings(settings);

    sim->setCardLines(40, 2, {0xAB, 0xCD, 0, 0, 0, 0, 0, 0, 0, 0});
    QByteArray got = line->readUntil("gone\r\nM:CDAB\r\ngone\r\n", 2000);
    QVERIFY2(got.startsWith("M:CDAB\r\ngone\r\nM:CDAB\r\ngone\r\n"), got.constData());

    // A profile whose argument list fails prints nothing; the no-card text still comes.
    sim->setCardLines(40, 3);
    line->readFor(60);
    got = line->readFor(250);
    QVERIFY2(got.startsWith("gone\r\ngone\r\n") && !got.contains("never"), got.constData());

    sim->setCardLines(0);
    line->readFor(50);
    QCOMPARE(line->readFor(120), QByteArray());
}

// A serial line keeps nothing for the next program that opens the port:
// neither what the reader printed while no port was open, nor what the last
// one left unread.
void TestReaderSimulator::lineKeepsNothingForTheNextPort()
{
    sim->sendRaw("left unread\r\n");
    QTest::qWait(100);
    line.reset();
    sim->sendRaw("nobody listens\r\n");
    sim->setCardLines(300); // two lines fall due while the port is closed
    QTest::qWait(700);

    line = std::make_unique<Line>(sim->portPath());
    QCOMPARE(line->readFor(100), QByteArray());
    QCOMPARE(line->readUntil("\r\n", 2000), QByteArray("11 22 33 44 55 66 77 88\r\n"));
}

// The line pulled in the middle of a request, then plugged in again.
void TestReaderSimulator::hangUpPullsTheLine()
{
    line.reset();
    sim.reset();
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB-sim"));
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start(link));
    line = std::make_unique<Line>(link);
    sim->hangUpWhenReceived("ZGET\r");
    line->write("ZG");
    QTest::qWait(50);
    QVERIFY(!sim->hungUp());
    line->write("ET\r");
    QTRY_VERIFY(sim->hungUp());
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(line->readFor(100), QByteArray()); // no dump: the line is gone
    QVERIFY(sim->received().endsWith("ZGET\r"));

    QVERIFY_SUCCEEDED(sim->start(link));
    QVERIFY(!sim->hungUp());
    Line again(link);
    QCOMPARE(again.exchange("ZGET\r"), DefaultDump);
}

// With pacing, each byte takes 1.04 ms on the line, and the log says when.
void TestReaderSimulator::lineLogTimesEachByte()
{
    sim->setPacing(true);
    QCOMPARE(line->exchange("ZSAV\r"), QByteArray("ZSAV0\r\n"));
    const QList<LineEvent> log = sim->lineLog();
    QVERIFY(log.size() >= 2);
    const LineEvent& request = log.first();
    QVERIFY(!request.sentByReader);
    QCOMPARE(request.bytes, QByteArray("ZSAV\r"));
    const qint64 byteNs = 1000000000LL * 10 / 9600;
    QVERIFY(request.lastByteNs - request.firstByteNs >= 4 * byteNs - 1000);

    QByteArray replied;
    for (const LineEvent& event : log.mid(1)) {
        QVERIFY(event.sentByReader);
        QVERIFY(event.firstByteNs > request.lastByteNs);
        QVERIFY(event.lastByteNs - event.firstByteNs >= (event.bytes.size() - 1) * byteNs - 1000);
        replied += event.bytes;
    }
    QCOMPARE(replied, QByteArray("ZSAV0\r\n"));
}

void TestReaderSimulator::floodSendsWithoutLineEnds()
{
    sim->setFlood(true);
    const QByteArray flood = line->readFor(300);
    QVERIFY2(flood.size() > 10000, QByteArray::number(flood.size()).constData());
    QVERIFY(!flood.contains('\r') && !flood.contains('\n'));
    sim->setFlood(false);
    line->readFor(100);
    QCOMPARE(line->readFor(100), QByteArray());
    QVERIFY(sim->lineLog().isEmpty());
}

void TestReaderSimulator::symlinkIsPlacedAndRemoved()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyVIREO"));
    QFile::link(QStringLiteral("/dev/null"), link); // stale, from an earlier run

    ReaderSimulator linked;
    QString error;
    QVERIFY_SUCCEEDED(linked.start(link));
    QCOMPARE(linked.portPath(), link);
    QVERIFY(QFileInfo(link).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")));
    {
        Line viaLink(link);
        QCOMPARE(viaLink.exchange("ZSAV\r"), QByteArray("ZSAV0\r\n"));
    }
    linked.stop();
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());

    // A real file at the path is never replaced.
    QFile plain(link);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const CommandResult refused = linked.start(link);
    QVERIFY(!refused.succeeded());
    QVERIFY(!refused.message.isEmpty());
    QVERIFY(QFileInfo(link).isFile());
}

void TestReaderSimulator::programServesUntilTerminated()
{
    const QString program = qEnvironmentVariable("VIREO_SIM_BIN");
    if (program.isEmpty())
        QSKIP("VIREO_SIM_BIN is not set");
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("reader"));

    QProcess process;
    process.start(program, {QStringLiteral("--link"), link, QStringLiteral("--delay"), QStringLiteral("1")});
    QVERIFY(process.waitForStarted());
    QVERIFY(process.waitForReadyRead(5000));
    QCOMPARE(process.readLine().trimmed(), QFile::encodeName(link));
    {
        Line reader(link);
        QCOMPARE(reader.exchange("ZGET\r"), DefaultDump);
    }
    // SIGUSR1 pulls the line, SIGUSR2 plugs it in again.
    ::kill(pid_t(process.processId()), SIGUSR1);
    QTRY_VERIFY(!QFileInfo(link).isSymLink());
    ::kill(pid_t(process.processId()), SIGUSR2);
    QVERIFY(process.waitForReadyRead(5000));
    QCOMPARE(process.readLine().trimmed(), QFile::encodeName(link));
    {
        Line reader(link);
        QCOMPARE(reader.exchange("ZSAV\r"), QByteArray("ZSAV0\r\n"));
    }
    process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

QTEST_GUILESS_MAIN(TestReaderSimulator)
#include "tst_readersimulator.moc"
