// vireo-cli flash against the simulated reader: exit status, messages,
// progress, and usage errors and refused images that never touch the port.

#include "ImageFixture.h"

#include "sim/ReaderSimulator.h"

#include "CliProcess.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

class TestFlashCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void flashes();
    void fails_data();
    void fails();

private:
    // Runs vireo-cli flash with `args`; "PORT" stands for the simulator's port.
    int flash(QStringList args);

    std::unique_ptr<ReaderSimulator> reader;
    QTemporaryDir dir;
    QString imagePath;
    QString out;
    QString err;
};

void TestFlashCli::init()
{
    reader = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY2(reader->start(&error), qPrintable(error));
    imagePath = dir.filePath(QStringLiteral("image.rom"));
}

void TestFlashCli::cleanup()
{
    reader.reset();
}

int TestFlashCli::flash(QStringList args)
{
    args.replaceInStrings(QStringLiteral("PORT"), reader->portPath());
    args.replaceInStrings(QStringLiteral("IMAGE"), imagePath);
    const CliRun run = RunCli(QStringList{QStringLiteral("flash")} + args, 30000);
    out = run.outText();
    err = run.errText();
    return run.exitCode;
}

void TestFlashCli::flashes()
{
    const QByteArray payload = countingPayload(2 * 262);
    QVERIFY(writeFile(imagePath, imageBytes(payload, "prefix")));
    QCOMPARE(flash({QStringLiteral("--image"), QStringLiteral("IMAGE"), QStringLiteral("PORT")}), 0);
    QCOMPARE(out, QStringLiteral("Прошивка загружена.\n"));
    const QString port = reader->portPath();
    QCOMPARE(err, QStringLiteral("%1: блок 1 из 2\n%1: блок 2 из 2\n").arg(port));
    QCOMPARE(reader->bootPayload(), payload);
}

void TestFlashCli::fails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("greetingAttempt");
    QTest::addColumn<QByteArray>("pulledAt"); // the line goes away when this arrives
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");

    const QByteArray good = imageBytes(countingPayload(262));
    const QStringList normal{QStringLiteral("--image"), QStringLiteral("IMAGE"), QStringLiteral("PORT")};
    const QByteArray none;
    QTest::newRow("no greeting answer") << normal << good << 7 << none << 1 << "не ответил";
    QTest::newRow("line pulled at the greeting")
        << normal << good << 0 << QByteArray("PROG\xC0") << 1 << "Связь с портом PORT потеряна";
    QTest::newRow("port cannot be opened")
        << QStringList{QStringLiteral("--image=IMAGE"), QStringLiteral("/dev/vireo-no-such-port")} << good << 0 << none
        << 1 << "Ошибка открытия /dev/vireo-no-such-port\nПорт не найден";
    QTest::newRow("image under one block") << normal << imageBytes(countingPayload(100)) << 0 << none << 2
                                           << "нужно не меньше 266";
    QTest::newRow("image missing") << QStringList{QStringLiteral("--image"), QStringLiteral("IMAGE.missing"),
                                                  QStringLiteral("PORT")}
                                   << good << 0 << none << 2 << "Не удаётся открыть";
    QTest::newRow("image is a FIFO: no wait for a writer")
        << QStringList{QStringLiteral("--image"), QStringLiteral("IMAGE.fifo"), QStringLiteral("PORT")} << good << 0
        << none << 2 << "a FIFO, not a file";
    QTest::newRow("no image option") << QStringList{QStringLiteral("PORT")} << good << 0 << none << 2 << "Usage";
    QTest::newRow("no port") << QStringList{QStringLiteral("--image"), QStringLiteral("IMAGE")} << good << 0 << none
                             << 2 << "Usage";
    QTest::newRow("unknown option") << normal + QStringList{QStringLiteral("--fast")} << good << 0 << none << 2
                                    << "fast";
}

void TestFlashCli::fails()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, image);
    QFETCH(int, greetingAttempt);
    QFETCH(QByteArray, pulledAt);
    QFETCH(int, status);
    QFETCH(QString, says);
    reader->setGreetingAnswerAttempt(greetingAttempt);
    if (!pulledAt.isEmpty())
        reader->hangUpWhenReceived(pulledAt);
    QVERIFY(writeFile(imagePath, image));
    const QString fifo = imagePath + QStringLiteral(".fifo");
    if (args.contains(QStringLiteral("IMAGE.fifo")))
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    says.replace(QStringLiteral("PORT"), reader->portPath());

    QCOMPARE(flash(args), status);
    QFile::remove(fifo);
    QVERIFY2(err.contains(says), qPrintable(err));
    QVERIFY(out.isEmpty());
    QVERIFY(reader->bootFrames().isEmpty());
    // Refused before the port: the reader never saw a byte.
    if (status == 2)
        QVERIFY(reader->received().isEmpty());
}

QTEST_GUILESS_MAIN(TestFlashCli)
#include "tst_flashcli.moc"
