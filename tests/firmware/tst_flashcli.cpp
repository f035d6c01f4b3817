// vireo-cli flash against the simulated reader: exit status, messages,
// progress. (Usage errors and refused images, which never touch the port,
// are in tst_cli_input.)

#include "ImageFixture.h"
#include "Succeeded.h"

#include "firmware/Slip.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestFlashCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void flashes_data();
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
    QVERIFY_SUCCEEDED(reader->start());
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

void TestFlashCli::flashes_data()
{
    QTest::addColumn<int>("payloadSize");
    QTest::newRow("two whole blocks") << 2 * 262;
    QTest::newRow("a block and a short tail: two blocks") << 262 + 7;
}

void TestFlashCli::flashes()
{
    QFETCH(int, payloadSize);
    const QByteArray payload = countingPayload(payloadSize);
    const QByteArray prefix("prefix");
    const QByteArray image = imageBytes(payload, prefix);
    QVERIFY(writeFile(imagePath, image));
    QCOMPARE(flash({QStringLiteral("--image"), QStringLiteral("IMAGE"), QStringLiteral("PORT")}), 0);
    QCOMPARE(out, QStringLiteral("Прошивка загружена.\n"));
    const QString port = reader->portPath();
    QCOMPARE(err, QStringLiteral("%1: блок 1 из 2\n%1: блок 2 из 2\n").arg(port));
    QVERIFY(reader->bootPayload().startsWith(payload));
    // The boot request, the greeting and the blocks (a short tail with the
    // rest of the file), and nothing else.
    QByteArray wire = QByteArray("RPOG\xC0\r", 6) + QByteArray("PROG\xC0", 5);
    for (qsizetype at = prefix.size(); at < image.size() - 4; at += 262)
        wire += SlipFrame(image.mid(at, 262));
    QCOMPARE(reader->received(), wire);
}

void TestFlashCli::fails_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("greetingAttempt");
    QTest::addColumn<QByteArray>("pulledAt"); // the line goes away when this arrives
    QTest::addColumn<QString>("says");

    const QStringList normal{QStringLiteral("--image"), QStringLiteral("IMAGE"), QStringLiteral("PORT")};
    const QByteArray none;
    QTest::newRow("no greeting answer") << normal << 7 << none << "не ответил";
    QTest::newRow("line pulled at the greeting")
        << normal << 0 << QByteArray("PROG\xC0") << "Связь с портом PORT потеряна";
    QTest::newRow("port cannot be opened")
        << QStringList{QStringLiteral("--image=IMAGE"), QStringLiteral("/dev/vireo-no-such-port")} << 0 << none
        << "Ошибка открытия /dev/vireo-no-such-port\nПорт не найден";
}

void TestFlashCli::fails()
{
    QFETCH(QStringList, args);
    QFETCH(int, greetingAttempt);
    QFETCH(QByteArray, pulledAt);
    QFETCH(QString, says);
    reader->setGreetingAnswerAttempt(greetingAttempt);
    if (!pulledAt.isEmpty())
        reader->hangUpWhenReceived(pulledAt);
    QVERIFY(writeFile(imagePath, imageBytes(countingPayload(262))));
    says.replace(QStringLiteral("PORT"), reader->portPath());

    QCOMPARE(flash(args), 1);
    QVERIFY2(err.contains(says), qPrintable(err));
    QVERIFY(out.isEmpty());
    QVERIFY(reader->bootFrames().isEmpty());
}

QTEST_GUILESS_MAIN(TestFlashCli)
#include "tst_flashcli.moc"
