// `vireo-cli eval` run as a process: exact output bytes and exit statuses.

#include "CliProcess.h"

#include <QTest>

namespace {

CliRun runEval(const QStringList& options)
{
    return RunCli(QStringList{QStringLiteral("eval")} + options, 10000);
}

} // namespace

class TestCliEval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void prints_data();
    void prints();
    void previewErrorGoesToStandardError_data();
    void previewErrorGoesToStandardError();
    void characterTheCodePageLacksIsRefused();
    void usageErrors_data();
    void usageErrors();
    void helpDescribesEveryOption();
};

void TestCliEval::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"), "VIREO_CLI_BIN is not set");
}

void TestCliEval::prints_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("window's initial fields") << QStringList() << QByteArray("11 22 33 44 55 66 77 88\r\nNo Card\r\n");
    QTest::newRow("every option")
        << QStringList{"--format", "%04X %02X %02X", "--args", "w01 bZ bY", "--data", "01 02 03 04 05 06 07 08",
                       "--no-card", "\\x2D\\r\\n"}
        << QByteArray("0201 00 AA-\r\n");
    QTest::newRow("unfilled group as in the window")
        << QStringList{"--data", "11 22    44 55 66 77 88"} << QByteArray("11 22 22 33 44 44 55 66\r\nNo Card\r\n");
    QTest::newRow("group without a hex digit keeps its initial byte")
        << QStringList{"--data", "11 zz 33 44 55 66 77 88", "--no-card", ""}
        << QByteArray("11 11 33 44 55 66 77 88\r\n");
    QTest::newRow("text as typed, through the code page")
        << QStringList{"--format=Карта %c\\\\n", "--args=b7", "--data=41", "--no-card=Убрана"}
        << QByteArray("\xCA\xE0\xF0\xF2\xE0 A\\n\xD3\xE1\xF0\xE0\xED\xE0");
    QTest::newRow("values that look like options")
        << QStringList{"--format", "-%X-", "--args", "", "--no-card", "--data"} << QByteArray("-0---data");
    // clang-format on
}

void TestCliEval::prints()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, out);

    const CliRun run = runEval(options);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, 0);
}

void TestCliEval::previewErrorGoesToStandardError_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("argument list") << QStringList{"--args", "b0 b1 x"} << QByteArray("Error char in arg\n");
    QTest::newRow("format") << QStringList{"--format", "%02X %s"} << QByteArray("Error conversion %s\n");
}

void TestCliEval::previewErrorGoesToStandardError()
{
    QFETCH(QStringList, options);
    const CliRun run = runEval(options);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QTEST(run.err, "err");
}

// What the reader prints for a "?" is not what was asked for.
void TestCliEval::characterTheCodePageLacksIsRefused()
{
    const CliRun run = runEval({"--no-card", "Убрана ✓"});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.errText(),
             QStringLiteral("vireo-cli eval: --no-card: в кодовой странице считывателя нет символа «✓» (U+2713).\n"));
}

void TestCliEval::usageErrors_data()
{
    QTest::addColumn<QStringList>("options");

    QTest::newRow("unknown option") << QStringList{"--bogus"};
    QTest::newRow("missing value") << QStringList{"--format"};
    QTest::newRow("stray argument") << QStringList{"extra"};
    QTest::newRow("option given twice") << QStringList{"--format", "%X", "--format", "%d"};
}

void TestCliEval::usageErrors()
{
    QFETCH(QStringList, options);

    const CliRun run = runEval(options);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.contains("Usage: vireo-cli eval"));
}

void TestCliEval::helpDescribesEveryOption()
{
    const CliRun run = runEval({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* option : {"--format", "--args", "--no-card", "--data", "--help"})
        QVERIFY2(run.out.contains(option), option);
}

QTEST_GUILESS_MAIN(TestCliEval)
#include "tst_cli_eval.moc"
