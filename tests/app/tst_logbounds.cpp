// vireo-configurator --log FILE cannot fill the disk, and says when it
// cannot write: the real window offscreen against the reader simulator, a
// flooding reader, a full file system of the test's own (SmallDisk), and
// the log's parts.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/LogFile.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/Log.h"
#include "link/LogOutput.h"
#include "sim/ReaderSimulator.h"

#include "SmallDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLogBounds : public QObject
{
    Q_OBJECT
public:
    explicit TestLogBounds(const SmallDisk& disk) : disk_(disk) {}

private Q_SLOTS:
    void init();
    void cleanup();
    // In this order: the last stops the log for good.
    void fullDeviceAtStartIsRefused();
    void logFileIsKeptInTwoParts();
    void floodIsSummarised();
    void fullDiskIsToldOnce();

private:
    const SmallDisk& disk_;
    QTemporaryDir dir;
    std::unique_ptr<ReaderSimulator> sim;
    QStringList messages;
};

void TestLogBounds::init()
{
    QVERIFY(dir.isValid());
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
}

void TestLogBounds::cleanup()
{
    SetShowMessageHook({});
    sim.reset();
}

// The first line cannot be written: the program does not start, as when
// the file cannot be opened.
void TestLogBounds::fullDeviceAtStartIsRefused()
{
    QVERIFY(!StartLogFile(QStringLiteral("/dev/full")));
    QCOMPARE(messages,
             QStringList{QStringLiteral("Не удалось записать в файл журнала «/dev/full»: на диске нет места.")});
}

// Past its limit the file becomes FILE.1 and a new FILE begins, each saying
// so; no line is lost at the seam, and no third part appears.
void TestLogBounds::logFileIsKeptInTwoParts()
{
    constexpr qint64 Limit = 16 * 1024;
    const QString path = dir.filePath(QStringLiteral("parts.log"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    QVERIFY(old.write(QByteArray(Limit + 100, 'o')) > Limit); // an old log already past the limit
    old.close();

    QVERIFY_SUCCEEDED(LogToFile(path, QStringLiteral("tst_logbounds"), Limit));
    QVERIFY(contents(path + QStringLiteral(".1")).startsWith(QByteArray(Limit + 100, 'o')));
    for (int n = 0; n < 400; ++n)
        qCDebug(lcLink).noquote() << "line" << n << QByteArray(100, 'x');

    const QByteArray newer = contents(path);
    const QByteArray older = contents(path + QStringLiteral(".1"));
    QVERIFY(!QFile::exists(path + QStringLiteral(".2")));
    QVERIFY2(newer.size() <= Limit && older.size() <= Limit + 200, qPrintable(QString::number(older.size())));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} tst_logbounds \\(Qt "
                                          ".*\\): log continued; the earlier lines are in %1 \\(each part at "
                                          "most 16384 bytes\\)\n")
                               .arg(QRegularExpression::escape(path + QStringLiteral(".1"))))
            .match(QString::fromUtf8(newer))
            .hasMatch(),
        newer.left(300).constData());
    QVERIFY2(
        older.endsWith(" the log continues in " + path.toUtf8() + ": this part reached its limit of 16384 bytes\n"),
        older.right(300).constData());
    QVERIFY(newer.endsWith("line 399 " + QByteArray(100, 'x') + '\n'));
    // The seam: the last line of the older part, then the first of the newer.
    const QList<QByteArray> olderLines = older.trimmed().split('\n');
    const QList<QByteArray> newerLines = newer.trimmed().split('\n');
    const QRegularExpression number(QStringLiteral(" line (\\d+) x"));
    const int lastOlder = number.match(QString::fromUtf8(olderLines.at(olderLines.size() - 2))).captured(1).toInt();
    const int firstNewer = number.match(QString::fromUtf8(newerLines.at(1))).captured(1).toInt();
    QCOMPARE(firstNewer, lastOlder + 1);
}

// A reader flooding the line, never answering: the read's five seconds of
// flood leave a few lines in the log, not the flood itself.
void TestLogBounds::floodIsSummarised()
{
    const QString log = dir.filePath(QStringLiteral("flood.log"));
    QVERIFY(StartLogFile(log));
    sim->setSilent(true);
    sim->setFlood(true);
    {
        TForm1 form;
        form.ComboBox1->setEditText(sim->portPath());
        form.Button3->click();
    }
    sim->setFlood(false);
    QCOMPARE(messages.size(), 1);

    const QByteArray text = contents(log);
    QVERIFY2(text.size() < 256 * 1024, qPrintable(QString::number(text.size())));
    QVERIFY2(text.count(" bytes in ") >= 3
                 && text.contains(", a flood: counted, not logged byte for byte; they began "),
             text.right(2000).constData());
}

// The disk fills up: the log stops, and the window says so once, after the
// read it happened in has ended; the reads go on as before.
void TestLogBounds::fullDiskIsToldOnce()
{
    if (disk_.path().isEmpty())
        QSKIP(qPrintable(disk_.why()));
    const QString log = QDir(disk_.path()).filePath(QStringLiteral("vireo.log"));
    QVERIFY(StartLogFile(log));
    QVERIFY(disk_.fill(QStringLiteral("filler")));

    TForm1 form;
    ReportLogFileFailures(form);
    form.ComboBox1->setEditText(sim->portPath());
    const QString told =
        QStringLiteral("Не удалось записать в файл журнала «%1»: на диске нет места. Дальше журнал не ведётся.")
            .arg(log);
    // The file's last page takes a few lines yet.
    for (int read = 0; read < 10 && !messages.contains(told); ++read) {
        form.Button3->click();
        QTest::qWait(50);
    }
    QVERIFY2(messages.contains(told), qPrintable(messages.join(u'\n')));
    QCOMPARE(messages.last(), told);
    QCOMPARE(messages.count(told), 1);
    QVERIFY(!LogFailure().isEmpty());

    const qint64 stopped = QFileInfo(log).size();
    messages.clear();
    form.Button3->click();
    QTest::qWait(50);
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    QCOMPARE(QFileInfo(log).size(), stopped);
}

int main(int argc, char* argv[])
{
    const SmallDisk disk(64); // before any thread
    QApplication app(argc, argv);
    TestLogBounds test(disk);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logbounds.moc"
