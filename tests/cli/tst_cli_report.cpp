// vireo-cli report: the support report with the settings of --config (a
// file that cannot be loaded is told in the report, which is still
// written), its usage errors, and a full disk that leaves the old report.

#include "files/SettingsFile.h"

#include "CliProcess.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString Saved = QStringLiteral(
    "Отчёт для поддержки сохранён в файл «%1». Программа никуда его не отправляет: приложите этот файл к письму в "
    "поддержку.\n");

} // namespace

class TestCliReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(dir.isValid()); }
    void writesTheReport_data();
    void writesTheReport();
    void usageErrors_data();
    void usageErrors();
    void fullDiskLeavesTheOldReport();

private:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

void TestCliReport::writesTheReport_data()
{
    QTest::addColumn<QString>("config");       // a file name in the folder; empty: no --config
    QTest::addColumn<QStringList>("settings"); // lines of the section "Настройки"
    QTest::addColumn<QString>("told");         // the message kept and told; empty: none

    QTest::newRow("no --config") << QString()
                                 << QStringList{QStringLiteral(
                                        "Настроек нет: vireo-cli report запущена без --config ФАЙЛ.")}
                                 << QString();
    QTest::newRow("a settings file with a note")
        << QStringLiteral("site.cfg")
        << QStringList{QStringLiteral("Настройки из файла «%1» (--config):"),
                       QStringLiteral("ZFMT  Строка формата (Default): \"%02X\\\\r\\\\n\""),
                       QStringLiteral("ZWGD  Wiegand: 37"), QStringLiteral("ZNET  Сетевой режим: 2")}
        << QStringLiteral("%1: Неизвестный ключ \"zzz\" пропущен.");
    QTest::newRow("a file that is not there")
        << QStringLiteral("none.cfg")
        << QStringList{QStringLiteral(
               "Настроек нет: файл «%1» (--config) не загружен, почему — в разделе «Сообщения».")}
        << QStringLiteral("%1: ") + QString::fromUtf8(FileDoesNotExistMessage);
}

void TestCliReport::writesTheReport()
{
    QFETCH(QString, config);
    QFETCH(QStringList, settings);
    QFETCH(QString, told);
    const QString configPath = config.isEmpty() ? QString() : path(config);
    QStringList args{QStringLiteral("report"), QStringLiteral("-o"), path(QStringLiteral("report.txt"))};
    if (!config.isEmpty())
        args << QStringLiteral("--config") << configPath;
    QFile site(path(QStringLiteral("site.cfg")));
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write(
        R"({"k7_emulation":"0","repeat":"0","wiegand":"2","order":"01234567","formats":["%02X\\r\\n","","","",""],)"
        R"("arguments":["b0","","","",""],"no_card":"","network":"2","zzz":"1"})");
    site.close();

    const CliRun run = RunCli(args);

    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    const QString tell = told.isEmpty() ? QString() : told.arg(configPath);
    QCOMPARE(run.errText(), (tell.isEmpty() ? QString() : QStringLiteral("vireo-cli report: ") + tell + u'\n')
                                + Saved.arg(path(QStringLiteral("report.txt"))));
    const QString report = QString::fromUtf8(readAll(path(QStringLiteral("report.txt"))));
    QVERIFY2(report.contains(QStringLiteral("\n== Программа ==\nvireo-cli %1\n").arg(QLatin1String(VIREO_VERSION))),
             qPrintable(report));
    for (const QString& line : settings)
        QVERIFY2(report.contains(u'\n' + (line.contains(QStringLiteral("%1")) ? line.arg(configPath) : line) + u'\n'),
                 qPrintable(line + QStringLiteral("\nnot in:\n") + report));
    const QString messages =
        report.section(QStringLiteral("\n== Сообщения ==\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    QVERIFY2(messages.startsWith(QStringLiteral("Отказы и замечания vireo-cli в этом запуске:\n")),
             qPrintable(messages));
    QVERIFY2(tell.isEmpty() ? messages.endsWith(QStringLiteral("\nСообщений не было."))
                            : messages.endsWith(QStringLiteral("  предупреждение: ") + tell),
             qPrintable(messages));
}

void TestCliReport::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said"); // what standard error begins with

    QTest::newRow("no -o") << QStringList{} << QStringLiteral("vireo-cli report: -o FILE is missing\n");
    QTest::newRow("-o twice") << QStringList{QStringLiteral("-o"), QStringLiteral("a.txt"), QStringLiteral("-o"),
                                             QStringLiteral("b.txt")}
                              << QStringLiteral("vireo-cli report: --output is given more than once\n");
    QTest::newRow("a port given") << QStringList{QStringLiteral("-o"), QStringLiteral("a.txt"),
                                                 QStringLiteral("/dev/ttyUSB0")}
                                  << QStringLiteral("vireo-cli report: unexpected argument '/dev/ttyUSB0'\n");
    QTest::newRow("an unknown option") << QStringList{QStringLiteral("--verbose")}
                                       << QStringLiteral("vireo-cli report: Unknown option 'verbose'.\n");
    QTest::newRow("a folder for the file")
        << QStringList{QStringLiteral("-o"), QStringLiteral(".")} << QStringLiteral("vireo-cli report: .: ");
}

void TestCliReport::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    QTemporaryDir empty;
    const CliRun run = RunCli(QStringList{QStringLiteral("report")} + args, 60000,
                              [&empty](QProcess& process) { process.setWorkingDirectory(empty.path()); });
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errText().startsWith(said), qPrintable(run.errText()));
    QCOMPARE(QDir(empty.path()).entryList(QDir::Files), QStringList());
}

void TestCliReport::fullDiskLeavesTheOldReport()
{
    QTemporaryDir full;
    FullDisk disk;
    if (const QString why = disk.mount(full.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString report = full.filePath(QStringLiteral("report.txt"));
    QFile old(report);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old report\n") == 11);
    old.close();
    QVERIFY(disk.fill());

    const CliRun run = RunCli({QStringLiteral("report"), QStringLiteral("-o"), report});

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errText(),
             QStringLiteral("Не удалось сохранить отчёт для поддержки «%1»: на диске нет места.\n").arg(report));
    QCOMPARE(readAll(report), QByteArray("old report\n"));
    QCOMPARE(QDir(full.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("report.txt")}));
}

QTEST_GUILESS_MAIN(TestCliReport)
#include "tst_cli_report.moc"
