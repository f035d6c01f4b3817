// The terminal's session as text, without a window: how the reader's bytes
// become lines in the text and hex views, with and without times; that the
// kept session shows again exactly as it was shown live; that it stays
// bounded; and the two files of "Save output".

#include "check/OutputFiles.h"
#include "check/OutputRenderer.h"
#include "check/PlainTextSink.h"
#include "check/SessionHistory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

// One thing that happened in a session: bytes received ('r') or typed ('t'),
// or a note ('n'), at a time in ms.
struct Event
{
    char kind;
    QByteArray bytes;
    qint64 msecs = 0;
};
using Session = QList<Event>;

// Two times a second apart, and one in between.
constexpr qint64 T0 = 1700000000123;
constexpr qint64 T1 = T0 + 1000;
constexpr qint64 Tm = T0 + 456;

template <typename Target>
void play(const Session& session, Target& target)
{
    for (const Event& e : session) {
        if (e.kind == 'r')
            target.received(e.bytes, e.msecs);
        else if (e.kind == 't')
            target.typed(e.bytes, e.msecs);
        else
            target.notice(QString::fromUtf8(e.bytes), e.msecs);
    }
}

QString shownLive(const Session& session, ViewOptions options)
{
    PlainTextSink sink;
    OutputRenderer renderer(sink, options);
    play(session, renderer);
    return sink.takeAll();
}

QString stamp(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("hh:mm:ss.zzz "));
}

} // namespace

Q_DECLARE_METATYPE(Event)

class TestSessionOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shown_data();
    void shown();
    void stampIsTheLocalTimeToTheMillisecond();
    void keptSessionShowsAsItWasShownLive();
    void tailShowsTheLastLinesAsTheWhole_data();
    void tailShowsTheLastLinesAsTheWhole();
    void tailBeginsOnARowOfTheWhole();
    void keptBytesStayBounded();
    void keptTimesStayBounded();
    void filesForTheChosenName_data();
    void filesForTheChosenName();
    void saveWritesTheBytesAndTheText();
    void saveFailureNamesTheFile();
};

void TestSessionOutput::shown_data()
{
    // clang-format off
    QTest::addColumn<Session>("session");
    QTest::addColumn<bool>("timestamps");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<QString>("text");

    // The text view.
    QTest::newRow("line ends, also split between chunks")
        << Session{{'r', "a\rb\nc\r"}, {'r', "\nd\r\r\ne"}} << false << false << "a\nb\nc\nd\n\ne\n";
    QTest::newRow("escape sequences are left out, backspace and tab kept")
        << Session{{'r', "\x1b[31mred\x1b[0m \x1b]0;title\x07x\x1b(B\x1b[1"}, {'r', "2;5Hy\bz\tw\x07"}}
        << false << false << "red xz\tw\n";
    QTest::newRow("code page, undefined byte")
        << Session{{'r', "\xCA\xE0\xF0\xF2\xE0 \x98!"}} << false << false << QStringLiteral("Карта \uFFFD!\n");
    QTest::newRow("typed bytes on the reader's line, notes on their own")
        << Session{{'r', "> "}, {'t', "ab"}, {'t', "\r\n"}, {'r', "OK\r\npart"}, {'n', "Связь потеряна"}}
        << false << false << QStringLiteral("> ab\nOK\npart\nСвязь потеряна\n");

    // Times: each line with the time its first byte arrived.
    QTest::newRow("times of lines")
        << Session{{'r', "ab", T0}, {'r', "c\r\nd", T1}, {'r', "e\r\n\r\n", Tm + 1000}, {'n', "note", T1 + 1000}}
        << true << false
        << stamp(T0) + "abc\n" + stamp(T1) + "de\n" + stamp(Tm + 1000) + "\n" + stamp(T1 + 1000) + "note\n";
    QTest::newRow("a line begun by typing has the typing's time")
        << Session{{'r', "OK\r\n", T0}, {'t', "x", T1}, {'r', "y\r\n", Tm + 1000}} << true << false
        << stamp(T0) + "OK\n" + stamp(T1) + "xy\n";
    QTest::newRow("a backspace at a line's start removes nothing; the line began with it")
        << Session{{'r', "a\r\n\b", T0}, {'r', "b", T1}} << true << false << stamp(T0) + "a\n" + stamp(T0) + "b\n";

    // The hex view: 8 bytes a row, the characters after them.
    QTest::newRow("rows of eight, and a short one")
        << Session{{'r', "0123456789"}} << false << true
        << "30 31 32 33 34 35 36 37 01234567\n38 39                   89\n";
    QTest::newRow("a line end ends the row, CR LF stays together")
        << Session{{'r', "ab\r"}, {'r', "\ncd\nef\rg"}} << false << true
        << "61 62 0D 0A             ab..\n63 64 0A                cd.\n65 66 0D                ef.\n"
           "67                      g\n";
    QTest::newRow("a line end after a full row takes the line's last byte along")
        << Session{{'r', "No Card\r"}, {'r', "\n12345678\nabcdefgh\r\nABCDEFGH\rx"}} << false << true
        << "4E 6F 20 43 61 72       No Car\n64 0D 0A                d..\n"
           "31 32 33 34 35 36 37    1234567\n38 0A                   8.\n"
           "61 62 63 64 65 66 67    abcdefg\n68 0D 0A                h..\n"
           "41 42 43 44 45 46 47    ABCDEFG\n48 0D                   H.\n78                      x\n";
    QTest::newRow("typed too, with the time of the row it came from")
        << Session{{'t', "kkkk", T0}, {'t', "kkkk", Tm}, {'t', "\r\n", T1}} << true << true
        << stamp(T0) + "6B 6B 6B 6B 6B 6B 6B    kkkkkkk\n" + stamp(T0) + "6B 0D 0A                k..\n";
    QTest::newRow("non-printable bytes as dots, Cyrillic as letters")
        << Session{{'r', QByteArray("\x00\x1b\x7f\xFF\xE0\x98", 6)}} << false << true
        << QStringLiteral("00 1B 7F FF E0 98       ...яа.\n");
    QTest::newRow("typed bytes on rows of their own")
        << Session{{'r', "ab"}, {'t', "x"}, {'t', "y\r\n"}, {'r', "c"}, {'n', "note"}, {'r', "d"}} << false << true
        << "61 62                   ab\n78 79 0D 0A             xy..\n63                      c\nnote\n"
           "64                      d\n";
    QTest::newRow("rows with times fill the 45 columns")
        << Session{{'r', "abcdefgh", T0}, {'r', "i", T1}} << true << true
        << stamp(T0) + "61 62 63 64 65 66 67 68 abcdefgh\n" + stamp(T1) + "69                      i\n";
    QTest::newRow("a row's time is that of its first byte")
        << Session{{'r', "abc", T0}, {'r', "defghij", T1}} << true << true
        << stamp(T0) + "61 62 63 64 65 66 67 68 abcdefgh\n" + stamp(T1) + "69 6A                   ij\n";
    // clang-format on
}

void TestSessionOutput::shown()
{
    QFETCH(Session, session);
    QFETCH(bool, timestamps);
    QFETCH(bool, hex);
    QFETCH(QString, text);
    QCOMPARE(shownLive(session, {timestamps, hex}), text);
}

void TestSessionOutput::stampIsTheLocalTimeToTheMillisecond()
{
    const QString text = OutputRenderer::stampText(T0);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.123 $")).match(text).hasMatch(),
             qPrintable(text));
    QCOMPARE(text.left(8), QDateTime::fromMSecsSinceEpoch(T0).time().toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(OutputRenderer::stampText(T0 + 877).mid(8), QStringLiteral(".000 "));
}

// A session of `events` things, received in chunks of 1 to 12 bytes from
// `alphabet`, now and then typed keys and notes, often several in one
// millisecond. The same every run.
Session madeUpSession(int events, const QByteArray& alphabet)
{
    std::minstd_rand generator(20240501); // a fixed start value
    const auto pick = [&generator](int below) { return int(generator() % unsigned(below)); };
    Session session;
    qint64 msecs = T0;
    for (int i = 0; i < events; ++i) {
        msecs += pick(3);
        const int kind = pick(40);
        if (kind == 0) {
            session.append({'n', "note", msecs});
        } else if (kind < 4) {
            session.append({'t', pick(2) ? QByteArray("\r\n") : QByteArray("k"), msecs});
        } else {
            QByteArray chunk;
            for (int n = 1 + pick(12); n > 0; --n)
                chunk += alphabet.at(pick(int(alphabet.size())));
            session.append({'r', chunk, msecs});
        }
    }
    return session;
}

const ViewOptions EveryWay[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// Toggling the view shows the kept session again: it must come out as it
// would have been shown live, times included, in every way of showing it.
void TestSessionOutput::keptSessionShowsAsItWasShownLive()
{
    const Session session = madeUpSession(3000, "abc 0123\r\n\r\n\x1b[0m\xC0\x01");
    SessionHistory history;
    play(session, history);
    for (const ViewOptions options : EveryWay)
        QCOMPARE(OutputText(history, options), shownLive(session, options));
    QByteArray received;
    for (const Event& e : session) {
        if (e.kind == 'r')
            received += e.bytes;
    }
    QCOMPARE(history.receivedBytes(), received);
}

// The screen shows only the end of a long session again: its last lines
// (rows) must be those of the whole, also where rows run on without line
// ends for thousands of bytes.
void TestSessionOutput::tailShowsTheLastLinesAsTheWhole_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("alphabet");
    QTest::newRow("lines") << QByteArray("abc 0123\r\n\r\n\x1b[0m\xC0\x01");
    QTest::newRow("hardly a line end") << QByteArray("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    // clang-format on
}

void TestSessionOutput::tailShowsTheLastLinesAsTheWhole()
{
    QFETCH(QByteArray, alphabet);
    const Session session = madeUpSession(3000, alphabet);
    SessionHistory history;
    play(session, history);
    for (const ViewOptions options : EveryWay) {
        const QStringList whole = OutputText(history, options).split(QLatin1Char('\n'));
        for (const qsizetype lines : {1, 17, 300}) {
            PlainTextSink sink;
            OutputRenderer renderer(sink, options);
            history.replayTail(renderer, lines);
            // The last `lines` lines, counting the one under way (or the
            // empty one after the last line end).
            const QStringList tail = sink.takeAll().split(QLatin1Char('\n'));
            QVERIFY(tail.size() >= lines);
            if (lines == 17)
                QVERIFY2(tail.size() < whole.size() / 2, "the tail is not the whole");
            QCOMPARE(tail.mid(tail.size() - lines), whole.mid(whole.size() - lines));
            // Hex rows begin where they began in the whole, the first too.
            if (options.hex)
                QCOMPARE(tail, whole.mid(whole.size() - tail.size()));
        }
    }
}

// Cut by the number of bytes behind it, the tail of the hex view begins
// where a row of the whole begins, not on the line end that row took along.
void TestSessionOutput::tailBeginsOnARowOfTheWhole()
{
    SessionHistory history;
    history.received("aaaaaaaa\r\ncccccccccccccc", T0);
    PlainTextSink sink;
    OutputRenderer renderer(sink, {false, true});
    history.replayTail(renderer, 2);
    QCOMPARE(sink.takeAll(), QStringLiteral("61 61 61 61 61 61 61    aaaaaaa\n61 0D 0A                a..\n"
                                            "63 63 63 63 63 63 63 63 cccccccc\n63 63 63 63 63 63       cccccc\n"));
}

// A reader that prints for days: the newest bytes are kept, beginning with a
// whole line, and their lines keep their times.
void TestSessionOutput::keptBytesStayBounded()
{
    SessionHistory history;
    const qsizetype limit = SessionHistory::KeptBytes;
    QByteArray all;
    qint64 msecs = T0;
    for (int n = 0; all.size() < 2 * limit; ++n) {
        const QByteArray line = "card " + QByteArray::number(n).rightJustified(7, '0') + " 11 22 33 44 55 66 77 88\r\n";
        history.received(line, msecs += 7);
        all += line;
    }
    QVERIFY(history.receivedSize() <= limit + limit / 8);
    QVERIFY(history.receivedSize() >= limit - 64);
    const QByteArray kept = history.receivedBytes();
    QCOMPARE(kept.size(), history.receivedSize());
    QVERIFY(all.endsWith(kept));
    QVERIFY(kept.startsWith("card "));

    const QString text = OutputText(history, {true, false});
    const QString last = text.section(QLatin1Char('\n'), -2, -2);
    QCOMPARE(last, stamp(msecs) + QString::fromLatin1(all.sliced(all.lastIndexOf("card ")).chopped(2)));
}

// A line that carries nothing but line ends, one a millisecond: every byte
// begins a line and needs a time, and those too stay bounded.
void TestSessionOutput::keptTimesStayBounded()
{
    SessionHistory history;
    qint64 msecs = T0;
    for (int i = 0; i < (1 << 20) + (1 << 18); ++i)
        history.received("\n", ++msecs);
    QVERIFY(history.receivedSize() <= (1 << 20) + (1 << 17));
    history.received("last", ++msecs);
    QVERIFY(OutputText(history, {true, false}).endsWith(stamp(msecs) + "last\n"));
}

void TestSessionOutput::filesForTheChosenName_data()
{
    // clang-format off
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("txt") << "/d/out.txt" << "/d/out.txt" << "/d/out.bin";
    QTest::newRow("other extension") << "/d/card.log" << "/d/card.log" << "/d/card.bin";
    QTest::newRow("bin chosen") << "/d/out.BIN" << "/d/out.txt" << "/d/out.BIN";
    QTest::newRow("dot in the folder") << "/d.x/out" << "/d.x/out" << "/d.x/out.bin";
    // clang-format on
}

void TestSessionOutput::filesForTheChosenName()
{
    QFETCH(QString, chosen);
    const OutputFilePaths paths = OutputFilesFor(chosen);
    QTEST(paths.text, "text");
    QTEST(paths.bytes, "bytes");
}

void TestSessionOutput::saveWritesTheBytesAndTheText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray binary("\x00\xFF\x1b[31mred\x1b[0m\r\n\xCA\r", 18);
    SessionHistory history;
    history.received(binary, T0);
    history.typed("x\r\n", T0);
    history.received("end", T1);
    const OutputFilePaths paths = OutputFilesFor(dir.filePath(QStringLiteral("out.txt")));
    // Files of an earlier save are replaced whole.
    for (const QString& path : {paths.text, paths.bytes}) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'o'));
    }
    const CommandResult saved = SaveOutput(history, {}, paths);
    QVERIFY2(saved.succeeded(), qPrintable(saved.message));

    QFile bytes(paths.bytes);
    QVERIFY(bytes.open(QIODevice::ReadOnly));
    QCOMPARE(bytes.readAll(), binary + "end");
    QFile text(paths.text);
    QVERIFY(text.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(text.readAll()), QStringLiteral("яred\nК\nx\nend\n"));
}

void TestSessionOutput::saveFailureNamesTheFile()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/out.txt"));
    SessionHistory history;
    history.received("a", T0);
    const CommandResult failed = SaveOutput(history, {}, OutputFilesFor(missing));
    QCOMPARE(failed.end, CommandResult::NotWritten);
    const QString error = failed.message;
    QVERIFY2(
        error.startsWith(QStringLiteral("Не удалось сохранить вывод в файл «%1»: ")
                             .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("no-such-folder/out.bin"))))),
        qPrintable(error));
    QVERIFY(!QFile::exists(missing));
}

QTEST_GUILESS_MAIN(TestSessionOutput)
#include "tst_sessionoutput.moc"
