// The language vireo-cli speaks: the system's locale (English for en_*,
// Russian for any other, C and POSIX too; LANGUAGE's list first) unless
// --lang chooses; in English
// its help and its refusals hold no Russian. The window's --lang is checked
// here too: a bad value ends it before any window opens.

#include "CliProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The machine's own locale taken away, `locale` ("LANG=en_US.UTF-8 ...") put in.
std::function<void(QProcess&)> inLocale(const QString& locale)
{
    return [locale](QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        for (const QString& setting : locale.split(u' ', Qt::SkipEmptyParts))
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process.setProcessEnvironment(environment);
    };
}

bool hasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

} // namespace

class TestCliLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheLocaleOrLang_data();
    void followsTheLocaleOrLang();
    void badLangIsAUsageError_data();
    void badLangIsAUsageError();
    void missingEnglishIsSaid();
    void englishHelpAndRefusals_data();
    void englishHelpAndRefusals();

private:
    QTemporaryDir dir;
};

void TestCliLanguage::followsTheLocaleOrLang_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("lang");
    QTest::addColumn<bool>("english");
    QTest::newRow("C") << QStringLiteral("LC_ALL=C") << QStringList{} << false;
    QTest::newRow("C.UTF-8") << QStringLiteral("LANG=C.UTF-8") << QStringList{} << false;
    QTest::newRow("POSIX") << QStringLiteral("LC_ALL=POSIX") << QStringList{} << false;
    QTest::newRow("none") << QString() << QStringList{} << false;
    QTest::newRow("en_US") << QStringLiteral("LANG=en_US.UTF-8") << QStringList{} << true;
    QTest::newRow("en_GB messages") << QStringLiteral("LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8") << QStringList{}
                                    << true;
    QTest::newRow("de_DE") << QStringLiteral("LANG=de_DE.UTF-8") << QStringList{} << false;
    QTest::newRow("ru_RU") << QStringLiteral("LANG=ru_RU.UTF-8") << QStringList{} << false;
    // LANGUAGE, the list of languages in order of preference, goes first
    // (its first English or Russian entry), except in the C locale.
    QTest::newRow("LANGUAGE=en in ru_RU") << QStringLiteral("LANG=ru_RU.UTF-8 LANGUAGE=en") << QStringList{} << true;
    QTest::newRow("LANGUAGE=ru in en_US")
        << QStringLiteral("LANG=en_US.UTF-8 LANGUAGE=ru_RU:ru") << QStringList{} << false;
    QTest::newRow("LANGUAGE=de:en in en_US")
        << QStringLiteral("LANG=en_US.UTF-8 LANGUAGE=de:en") << QStringList{} << true;
    QTest::newRow("LANGUAGE=fr in en_US") << QStringLiteral("LANG=en_US.UTF-8 LANGUAGE=fr") << QStringList{} << true;
    QTest::newRow("LANGUAGE=de:en in de_DE")
        << QStringLiteral("LANG=de_DE.UTF-8 LANGUAGE=de:en") << QStringList{} << true;
    QTest::newRow("LANGUAGE=en in C.UTF-8") << QStringLiteral("LC_ALL=C.UTF-8 LANGUAGE=en") << QStringList{} << false;
    QTest::newRow("LANGUAGE=en alone") << QStringLiteral("LANGUAGE=en") << QStringList{} << false;
    QTest::newRow("--lang en in C") << QStringLiteral("LC_ALL=C")
                                    << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << true;
    QTest::newRow("--lang ru in en_US") << QStringLiteral("LANG=en_US.UTF-8")
                                        << QStringList{QStringLiteral("--lang"), QStringLiteral("ru")} << false;
    QTest::newRow("--lang=en after the command")
        << QString() << QStringList{QStringLiteral("read"), QStringLiteral("--lang=en")} << true;
}

// The message of a port that is not there, in the language chosen.
void TestCliLanguage::followsTheLocaleOrLang()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, lang);
    QFETCH(bool, english);
    QStringList args = lang;
    if (!args.contains(QLatin1String("read")))
        args << QStringLiteral("read");
    args << dir.filePath(QStringLiteral("no-such-port"));

    const CliRun run = RunCli(args, 30000, inLocale(locale));

    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errText().startsWith(english ? QStringLiteral("Cannot open ") : QStringLiteral("Ошибка открытия ")),
             qPrintable(run.errText()));
    QVERIFY2(run.errText().contains(english ? QStringLiteral("Port not found") : QStringLiteral("Порт не найден")),
             qPrintable(run.errText()));
}

// A vireo-cli whose English texts are not beside it (an installation in
// part) says so, instead of answering an English request in Russian
// without a word.
void TestCliLanguage::missingEnglishIsSaid()
{
    const QString alone = dir.filePath(QStringLiteral("alone/vireo-cli"));
    QVERIFY(QDir().mkpath(QFileInfo(alone).absolutePath()));
    QVERIFY(QFile::copy(qEnvironmentVariable("VIREO_CLI_BIN"), alone));
    QProcess process;
    process.start(alone, {QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("ports")});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("vireo-cli: the English texts (vireo_en.qm) were not found")),
             qPrintable(err));
}

void TestCliLanguage::badLangIsAUsageError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    const QString cli = QStringLiteral("VIREO_CLI_BIN");
    const QString window = QStringLiteral("VIREO_CONFIGURATOR_BIN");
    QTest::newRow("unknown") << cli
                             << QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("ports")};
    QTest::newRow("empty") << cli << QStringList{QStringLiteral("ports"), QStringLiteral("--lang=")};
    QTest::newRow("no value") << cli << QStringList{QStringLiteral("ports"), QStringLiteral("--lang")};
    QTest::newRow("twice") << cli
                           << QStringList{QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--lang=ru"),
                                          QStringLiteral("ports")};
    QTest::newRow("window, unknown") << window << QStringList{QStringLiteral("--lang"), QStringLiteral("fr")};
}

void TestCliLanguage::badLangIsAUsageError()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QProcess process;
    process.start(qEnvironmentVariable(qPrintable(program)), args);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QLatin1String("--lang")), qPrintable(err));
}

void TestCliLanguage::englishHelpAndRefusals_data()
{
    QFile config(dir.filePath(QStringLiteral("site.cfg")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(R"({"k7_emulation":0,"repeat":0,"wiegand":0,"order":"01234567",)"
                 R"("formats":["","","","",""],"arguments":["","","","",""],"no_card":"","wwiegand":1})");
    config.close();
    QFile image(dir.filePath(QStringLiteral("short.rom")));
    QVERIFY(image.open(QIODevice::WriteOnly) && image.write("ab") == 2);
    image.close();

    const QString port = dir.filePath(QStringLiteral("no-such-port"));
    const QString cfg = config.fileName();
    QTest::addColumn<QStringList>("args");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("fetch")};
    for (const char* command : {"read", "write", "flash", "diff", "eval", "ports"})
        QTest::newRow(qPrintable(QStringLiteral("%1 --help").arg(QLatin1String(command))))
            << QStringList{QLatin1String(command), QStringLiteral("--help")};
    QTest::newRow("read, no port") << QStringList{QStringLiteral("read")};
    QTest::newRow("read, no such port") << QStringList{QStringLiteral("read"), port};
    QTest::newRow("write, no network mode")
        << QStringList{QStringLiteral("write"), QStringLiteral("--config"), cfg, port};
    QTest::newRow("write, settings file missing") << QStringList{QStringLiteral("write"), QStringLiteral("--config"),
                                                                 dir.filePath(QStringLiteral("none.cfg")), port};
    QTest::newRow("write, no such port") << QStringList{QStringLiteral("write"),     QStringLiteral("--config"), cfg,
                                                        QStringLiteral("--network"), QStringLiteral("0"),        port};
    QTest::newRow("flash, image too short")
        << QStringList{QStringLiteral("flash"), QStringLiteral("--image"), image.fileName(), port};
    QTest::newRow("flash, image missing") << QStringList{QStringLiteral("flash"), QStringLiteral("--image"),
                                                         dir.filePath(QStringLiteral("none.rom")), port};
    QTest::newRow("diff, no such port") << QStringList{
        QStringLiteral("diff"), QStringLiteral("--config"), cfg, QStringLiteral("--network"),
        QStringLiteral("0"),    QStringLiteral("--json"),   port};
    QTest::newRow("eval, a character the code page lacks")
        << QStringList{QStringLiteral("eval"), QStringLiteral("--no-card"), QStringLiteral("\u00e9")};
}

// Whatever it tells, on either stream, and whatever it ends with.
void TestCliLanguage::englishHelpAndRefusals()
{
    QFETCH(QStringList, args);
    const CliRun run = RunCli(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args, 30000);
    QVERIFY(run.exitCode >= 0);
    const QString told = run.outText() + run.errText();
    QVERIFY(!told.isEmpty());
    QVERIFY2(!hasCyrillic(told), qPrintable(told));
}

QTEST_GUILESS_MAIN(TestCliLanguage)
#include "tst_cli_language.moc"
