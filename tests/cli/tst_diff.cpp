// vireo-cli diff: each reader compared with a settings file, through the
// real program against simulators on pseudo-terminals: the exact
// differences (reader → file), plain and JSON, and the exit status.

#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The site's settings, as a file and as a reader holding them.
SettingValues siteFile()
{
    SettingValues data;
    data.text(Setting::FormatDefault) = "%02X%02X\\r\\n";
    data.text(Setting::ArgumentsDefault) = "b0 b1";
    data.text(Setting::FormatMifare) = "M:%02X";
    data.text(Setting::ArgumentsMifare) = "b0";
    data.text(Setting::NoCard) = "\xcd\xe5\xf2"; // "Нет" in the code page
    data.setNumber(Setting::Wiegand, 2);
    data.setNumber(Setting::Repeat, 1);
    data.setNumber(Setting::Network, 1);
    return data;
}

ReaderSettings siteReader()
{
    const SettingValues file = siteFile();
    ReaderSettings reader;
    for (int k = 0; k < 5; ++k) {
        reader.formats[size_t(k)] = file.text(FormatSetting(k));
        reader.arguments[size_t(k)] = file.text(ArgumentsSetting(k));
    }
    reader.noCard = file.text(Setting::NoCard);
    reader.wiegandBits = 37;
    reader.repeat = 1;
    reader.network = 1;
    return reader;
}

} // namespace

class TestDiff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void namesEachDifferenceWithBothValues();
    void jsonListsTheDifferences();
    void exitStatus_data();
    void exitStatus();
    void whatTheReaderDidNotGiveDiffers();
    void networkComparedOnlyWhenGiven();

private:
    QString port(int i) const { return sims.at(size_t(i))->portPath(); }
    QString writeConfig(const QString& name, const SettingValues& data);

    QTemporaryDir dir;
    QString config;
    std::vector<std::unique_ptr<ReaderSimulator>> sims;
};

QString TestDiff::writeConfig(const QString& name, const SettingValues& data)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(SettingsFileBytes(data)) < 0)
        return {};
    return path;
}

void TestDiff::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    QVERIFY(dir.isValid());
    config = writeConfig(QStringLiteral("site.cfg"), siteFile());
    QVERIFY(!config.isEmpty());
}

// Reader 0 holds the site's settings; reader 1 differs in a text (with a
// typed escape and a letter of the code page), the Wiegand variant and the
// network mode.
void TestDiff::init()
{
    for (int i = 0; i < 2; ++i) {
        auto sim = std::make_unique<ReaderSimulator>();
        QString error;
        QVERIFY_SUCCEEDED(sim->start());
        ReaderSettings settings = siteReader();
        if (i == 1) {
            settings.formats[2] = "Ж:%02X\\r\\n";
            settings.formats[2].replace("Ж", "\xc6");
            settings.wiegandBits = 26;
            settings.network = 2;
        }
        sim->setSettings(settings);
        sims.push_back(std::move(sim));
    }
}

void TestDiff::cleanup()
{
    sims.clear();
}

void TestDiff::namesEachDifferenceWithBothValues()
{
    const CliRun run = RunCli({QStringLiteral("diff"), QStringLiteral("--config"), config, port(0), port(1)});

    QCOMPARE(run.exitCode, 3);
    const int width = int(std::max(port(0).size(), port(1).size()));
    QCOMPARE(run.outText(),
             port(0).leftJustified(width) + QStringLiteral("  same\n") + port(1).leftJustified(width)
                 + QStringLiteral("  differs\n")
                 + QStringLiteral("    ZFMM  Строка формата (Mifare): \"Ж:%02X\\\\r\\\\n\" → \"M:%02X\"\n"
                                  "    ZWGD  Wiegand: 26 → 37\n"
                                  "    ZNET  Сетевой режим: 2 → 1\n"));
    // Only read: nothing was set or stored.
    for (const auto& sim : sims) {
        QCOMPARE(sim->received(), QByteArray("ZGET\r"));
        QCOMPARE(sim->storeCount(), 0);
    }
}

void TestDiff::jsonListsTheDifferences()
{
    const CliRun run = RunCli(
        {QStringLiteral("diff"), QStringLiteral("--json"), QStringLiteral("--config"), config, port(0), port(1)});

    QCOMPARE(run.exitCode, 3);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.outText()));
    QCOMPARE(document[QStringLiteral("command")].toString(), QStringLiteral("diff"));
    const QJsonArray results = document[QStringLiteral("results")].toArray();
    QCOMPARE(results.size(), 2);

    const QJsonObject same = results[0].toObject();
    QCOMPARE(same[QStringLiteral("port")].toString(), port(0));
    QCOMPARE(same[QStringLiteral("outcome")].toString(), QStringLiteral("same"));
    QCOMPARE(same[QStringLiteral("message")].toString(), QStringLiteral("Настройки совпадают с файлом."));
    QCOMPARE(same[QStringLiteral("differences")].toArray(), QJsonArray());

    const QJsonObject differs = results[1].toObject();
    QCOMPARE(differs[QStringLiteral("port")].toString(), port(1));
    QCOMPARE(differs[QStringLiteral("outcome")].toString(), QStringLiteral("differs"));
    QCOMPARE(differs[QStringLiteral("message")].toString(),
             QStringLiteral("Настройки отличаются от файла: ZFMM, ZWGD, ZNET"));
    const QJsonArray expected = QJsonDocument::fromJson(R"j([
        {"setting": "ZFMM", "name": "Строка формата (Mifare)", "reader": "Ж:%02X\\r\\n", "file": "M:%02X"},
        {"setting": "ZWGD", "name": "Wiegand", "reader": 26, "file": 37},
        {"setting": "ZNET", "name": "Сетевой режим", "reader": 2, "file": 1}
    ])j")
                                    .array();
    QCOMPARE(differs[QStringLiteral("differences")].toArray(), expected);
    QVERIFY(differs[QStringLiteral("elapsed")].toDouble() > 0);
}

// $0 and $1 the readers (0 matching, 1 differing), $silent a reader that
// answers nothing, $cfg the site's file.
void TestDiff::exitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");

    const auto args = [](const char* text) { return QString::fromLatin1(text).split(u' '); };
    QTest::newRow("one reader, same") << args("diff --config $cfg $0") << 0;
    QTest::newRow("one reader, differs") << args("diff --config $cfg $1") << 3;
    QTest::newRow("a reader not read outweighs a difference") << args("diff --config $cfg $1 $pulled") << 1;
    QTest::newRow("bad input: no settings file") << args("diff $0 $1") << 2;
    QTest::newRow("bad input: --verify is no diff option") << args("diff --verify --config $cfg $0") << 2;
}

void TestDiff::exitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    // A reader whose line is pulled at the request: not read, at once.
    auto pulled = std::make_unique<ReaderSimulator>();
    QVERIFY(pulled->start().succeeded());
    pulled->hangUpWhenReceived("ZGET\r");
    for (QString& arg : args)
        arg.replace(QStringLiteral("$cfg"), config)
            .replace(QStringLiteral("$pulled"), pulled->portPath())
            .replace(QStringLiteral("$0"), port(0))
            .replace(QStringLiteral("$1"), port(1));

    const CliRun run = RunCli(args);

    QCOMPARE(run.exitCode, status);
    if (status == 2) {
        QVERIFY(run.out.isEmpty());
        QCOMPARE(sims[0]->received(), QByteArray());
    } else {
        // Always one result line per port, also for one port.
        QVERIFY2(run.outText().startsWith(args.at(3)), qPrintable(run.outText()));
    }
    if (args.contains(pulled->portPath()))
        QVERIFY2(run.outText().contains(pulled->portPath() + QStringLiteral("  Связь с портом")),
                 qPrintable(run.outText()));
}

// A setting the reader does not send, or sends out of range, differs: in
// diff, as sent, and in write --verify.
void TestDiff::whatTheReaderDidNotGiveDiffers()
{
    sims[0]->setDumpItem("ZNOC", {});
    sims[0]->setDumpItem("ZWGD", "ZWGD99");

    const CliRun diff = RunCli({QStringLiteral("diff"), QStringLiteral("--config"), config, port(0)});
    QCOMPARE(diff.exitCode, 3);
    QCOMPARE(diff.outText(), port(0)
                                 + QStringLiteral("  differs\n"
                                                  "    ZNOC  Карта убрана: missing → \"Нет\"\n"
                                                  "    ZWGD  Wiegand: \"99\" (out of range) → 37\n"));

    const CliRun json =
        RunCli({QStringLiteral("diff"), QStringLiteral("--json"), QStringLiteral("--config"), config, port(0)});
    const QJsonArray differences =
        QJsonDocument::fromJson(json.out)[QStringLiteral("results")][0][QStringLiteral("differences")].toArray();
    QCOMPARE(differences.size(), 2);
    QCOMPARE(differences[1].toObject()[QStringLiteral("reader")], QJsonValue(QStringLiteral("99")));

    const CliRun verify =
        RunCli({QStringLiteral("write"), QStringLiteral("--verify"), QStringLiteral("--config"), config, port(0)});
    QCOMPARE(verify.exitCode, 1);
    QCOMPARE(verify.outText(), port(0) + QStringLiteral("  Проверка не пройдена: ZNOC, ZWGD\n"));
}

// A file without a network mode leaves the reader's out of the comparison;
// --network puts it back in.
void TestDiff::networkComparedOnlyWhenGiven()
{
    SettingValues noNetwork = siteFile();
    noNetwork.setNumber(Setting::Network, std::nullopt);
    noNetwork.setNumber(Setting::Wiegand, 0);
    noNetwork.text(Setting::FormatMifare) = "Ж:%02X\\r\\n";
    noNetwork.text(Setting::FormatMifare).replace("Ж", "\xc6");
    const QString withoutNetwork = writeConfig(QStringLiteral("nonet.cfg"), noNetwork);

    const CliRun without = RunCli({QStringLiteral("diff"), QStringLiteral("--config"), withoutNetwork, port(1)});
    QCOMPARE(without.exitCode, 0);
    QCOMPARE(without.outText(), port(1) + QStringLiteral("  same\n"));

    const CliRun with = RunCli({QStringLiteral("diff"), QStringLiteral("--network"), QStringLiteral("0"),
                                QStringLiteral("--config"), withoutNetwork, port(1)});
    QCOMPARE(with.exitCode, 3);
    QCOMPARE(with.outText(), port(1) + QStringLiteral("  differs\n    ZNET  Сетевой режим: 2 → 0\n"));
}

QTEST_GUILESS_MAIN(TestDiff)
#include "tst_diff.moc"
