// The log for support through vireo-cli: --verbose and Qt's logging rules
// put the line's traffic on standard error, apart from the results on
// standard output; without them nothing is logged.

#include "Succeeded.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"
#include "fixtures/SettingFixtures.h"
#include "format/PrintableText.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <memory>

class TestCliLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readLogsTheLine_data();
    void readLogsTheLine();
    void floodIsSummarised();
    void fullStandardErrorIsAFailure();

private:
    std::unique_ptr<ReaderSimulator> sim;
};

void TestCliLog::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
}

void TestCliLog::cleanup()
{
    sim.reset();
}

void TestCliLog::readLogsTheLine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("rules"); // QT_LOGGING_RULES; empty: not set
    QTest::addColumn<bool>("logged");

    QTest::newRow("no log") << QStringList{} << QString() << false;
    // The lines kept in memory for the support report do not go out.
    QTest::newRow("warnings only: none in a read") << QStringList{} << QStringLiteral("vireo.*.warning=true") << false;
    QTest::newRow("--verbose") << QStringList{QStringLiteral("--verbose")} << QString() << true;
    QTest::newRow("QT_LOGGING_RULES") << QStringList{} << QStringLiteral("vireo.*.debug=true") << true;
}

void TestCliLog::readLogsTheLine()
{
    QFETCH(QStringList, options);
    QFETCH(QString, rules);
    QFETCH(bool, logged);

    const CliRun run = RunCli(QStringList{QStringLiteral("read")} + options + QStringList{sim->portPath()}, 30000,
                              [&rules](QProcess& process) {
                                  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                                  environment.remove(QStringLiteral("QT_LOGGING_RULES"));
                                  if (!rules.isEmpty())
                                      environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
                                  process.setProcessEnvironment(environment);
                              });

    QCOMPARE(run.exitCode, 0);
    // The results alone on standard output: the settings file.
    QVERIFY2(run.out.startsWith('{') && !run.out.contains("vireo."), run.out.constData());
    const QString port = sim->portPath();
    const QString err = run.errText();
    QVERIFY2(err.endsWith(QStringLiteral("Настройки прочитаны.\n")), qPrintable(err));
    if (!logged) {
        QCOMPARE(err, QStringLiteral("Настройки прочитаны.\n"));
        return;
    }
    // Time to the millisecond, category, level, the port, what happened.
    const QString line = QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d vireo\\.link debug: %1 %2")
                             .arg(QRegularExpression::escape(port));
    for (const QString& what : {QStringLiteral("opened at 9600 baud"), QStringLiteral("> 5 bytes \"ZGET\\\\r\"$"),
                                QStringLiteral("waiting up to 5000 ms for \"\\\\r\"$"),
                                QStringLiteral("wait ended after \\d+ ms: answered"), QStringLiteral("closed$")}) {
        const QRegularExpression expected(line.arg(what), QRegularExpression::MultilineOption);
        QVERIFY2(expected.match(err).hasMatch(), qPrintable(what + QStringLiteral(" in:\n") + err));
    }
    // The dump, escaped, in as many pieces as it arrived in.
    QString received;
    const QRegularExpression piece(line.arg(QStringLiteral("< \\d+ bytes \"(.*)\"$")),
                                   QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : piece.globalMatch(err))
        received += match.captured(1);
    QCOMPARE(received, QuotedBytes(DumpOf(ReaderSettings())).chopped(1).mid(1));
    QVERIFY2(err.contains(QStringLiteral(" vireo.cli debug: %1 ended: ok after ").arg(port)), qPrintable(err));
}

// A reader flooding the line into the read's wait, never answering: the
// log shows the beginning byte for byte, then one line a second with a
// count.
void TestCliLog::floodIsSummarised()
{
    sim->setSilent(true);
    sim->setFlood(true);
    const CliRun run = RunCli({QStringLiteral("read"), QStringLiteral("--verbose"), sim->portPath()}, 60000);
    sim->setFlood(false);

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.size() < 256 * 1024, qPrintable(QString::number(run.err.size())));
    const QRegularExpression summary(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} vireo\\.link debug: %1 < \\d+ bytes in \\d+ ms, a flood: "
                       "counted, not logged byte for byte; they began with \".+\"$")
            .arg(QRegularExpression::escape(sim->portPath())),
        QRegularExpression::MultilineOption);
    qsizetype summaries = 0;
    for (auto match = summary.globalMatch(run.errText()); match.hasNext(); match.next())
        ++summaries;
    QVERIFY2(summaries >= 3, qPrintable(run.errText().right(2000)));
    QVERIFY2(run.errText().contains(QStringLiteral("wait ended after ")), qPrintable(run.errText().right(2000)));
}

// --verbose with standard error on a full disk: the log stops at once, the
// read itself goes on (neither hanging nor spinning on the failed writes),
// and the run ends with status 1, not as a success.
void TestCliLog::fullStandardErrorIsAFailure()
{
    const CliRun run = RunCli({QStringLiteral("read"), QStringLiteral("--verbose"), sim->portPath()}, 30000,
                              [](QProcess& process) { process.setStandardErrorFile(QStringLiteral("/dev/full")); });
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith('{'), run.out.constData()); // the settings still came
}

QTEST_GUILESS_MAIN(TestCliLog)
#include "tst_cli_log.moc"
