// vireo-cli over several readers at once: each port on its own, one result
// line (or JSON entry) per port. (Bad input, refused before any port is
// touched, is in tst_cli_input.) Runs the real program against simulators
// on pseudo-terminals.

#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The result line of `port` in the plain summary: what follows the port.
QString resultOf(const QString& out, const QString& port)
{
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(port + QLatin1Char(' ')))
            return line.mid(port.size()).trimmed();
    }
    return QStringLiteral("<no line>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

SettingValues configuration()
{
    SettingValues data;
    data.text(Setting::FormatDefault) = "%02X%02X%02X%02X\\r\\n";
    data.text(Setting::ArgumentsDefault) = "b0 b1";
    data.text(Setting::FormatMifare) = "M:%02X";
    data.text(Setting::ArgumentsMifare) = "b0";
    data.text(Setting::NoCard) = "Card taken";
    data.setNumber(Setting::Wiegand, 2);
    data.setNumber(Setting::Repeat, 1);
    data.setNumber(Setting::Network, 1);
    return data;
}

// An image whose payload is whole blocks: exactly the payload reaches the boot loader.
QByteArray imageBytes(const QByteArray& payload)
{
    const quint32 length = quint32(payload.size()) + 4;
    QByteArray trailer;
    for (int shift = 0; shift < 32; shift += 8)
        trailer += char((length >> shift) & 0xFF);
    return QByteArray("prefix") + payload + trailer;
}

} // namespace

class TestBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void writeReportsSilentReaderAndStoresTheOthers();
    void flashLoadsEveryReader();
    void verifyCatchesClippedTextInJson();
    void readWritesOneFilePerPort();

private:
    QString port(int i) const { return sims.at(size_t(i))->portPath(); }

    QTemporaryDir dir;
    QString config;
    std::vector<std::unique_ptr<ReaderSimulator>> sims;
};

void TestBatch::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    QVERIFY(dir.isValid());
    config = dir.filePath(QStringLiteral("site.cfg"));
    writeFile(config, SettingsFileBytes(configuration()));
}

void TestBatch::init()
{
    for (int i = 0; i < 3; ++i) {
        auto sim = std::make_unique<ReaderSimulator>();
        QString error;
        QVERIFY_SUCCEEDED(sim->start());
        sims.push_back(std::move(sim));
    }
}

void TestBatch::cleanup()
{
    sims.clear();
}

void TestBatch::writeReportsSilentReaderAndStoresTheOthers()
{
    sims[1]->setSilent(true);

    const CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--config"), config, port(0), port(1), port(2)});

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.outText().count(QLatin1Char('\n')), 3);
    QCOMPARE(resultOf(run.outText(), port(0)), QStringLiteral("ok"));
    QCOMPARE(resultOf(run.outText(), port(1)), QStringLiteral("Ошибка установки формата."));
    QCOMPARE(resultOf(run.outText(), port(2)), QStringLiteral("ok"));
    for (int i : {0, 2}) {
        const ReaderSettings stored = sims[size_t(i)]->storedSettings();
        QCOMPARE(sims[size_t(i)]->storeCount(), 1);
        QCOMPARE(stored.formats[2], QByteArray("M:%02X"));
        QCOMPARE(stored.noCard, QByteArray("Card taken"));
        QCOMPARE(stored.wiegandBits, 37);
        QCOMPARE(stored.network, 1);
    }
    QCOMPARE(sims[1]->storeCount(), 0);
}

void TestBatch::flashLoadsEveryReader()
{
    QByteArray payload;
    for (int i = 0; i < 3 * 262; ++i)
        payload += char(i * 7);
    payload[10] = '\xC0'; // framing bytes must come through unharmed
    payload[11] = '\xDB';
    const QString image = dir.filePath(QStringLiteral("reader.rom"));
    writeFile(image, imageBytes(payload));

    const CliRun run = RunCli({QStringLiteral("flash"), QStringLiteral("--image"), image, port(0), port(1), port(2)});

    QCOMPARE(run.exitCode, 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(resultOf(run.outText(), port(i)), QStringLiteral("ok"));
        QCOMPARE(sims[size_t(i)]->bootPayload(), payload);
        // Standard error is no terminal here: a plain line whenever the port
        // passes a tenth of its blocks, each block as the transfer counted
        // it, the last line the outcome.
        QStringList lines;
        for (const QString& line : run.errText().split(u'\n')) {
            if (line.startsWith(port(i) + u' '))
                lines.append(line.mid(port(i).size()).trimmed());
        }
        QCOMPARE(
            lines,
            (QStringList{QStringLiteral("[######..............]  1/3"), QStringLiteral("[#############.......]  2/3"),
                         QStringLiteral("[####################]  3/3"), QStringLiteral("[####################]  ok")}));
    }
}

void TestBatch::verifyCatchesClippedTextInJson()
{
    sims[0]->setTextLimit(8); // clips the format string and the no-card text, keeps the rest

    const CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--verify"), QStringLiteral("--json"),
                               QStringLiteral("--config"), config, port(0), port(1)});

    QCOMPARE(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.outText()));
    QCOMPARE(document[QStringLiteral("command")].toString(), QStringLiteral("write"));
    const QJsonArray results = document[QStringLiteral("results")].toArray();
    QCOMPARE(results.size(), 2);
    const QJsonObject clipped = results[0].toObject();
    QCOMPARE(clipped[QStringLiteral("port")].toString(), port(0));
    QCOMPARE(clipped[QStringLiteral("outcome")].toString(), QStringLiteral("failed"));
    QCOMPARE(clipped[QStringLiteral("message")].toString(), QStringLiteral("Проверка не пройдена: ZFMT, ZNOC"));
    const QJsonObject whole = results[1].toObject();
    QCOMPARE(whole[QStringLiteral("port")].toString(), port(1));
    QCOMPARE(whole[QStringLiteral("outcome")].toString(), QStringLiteral("ok"));
    QCOMPARE(whole[QStringLiteral("message")].toString(), QStringLiteral("Успешно записано."));
    for (const QJsonValue& result : results) {
        const double elapsed = result[QStringLiteral("elapsed")].toDouble();
        QVERIFY2(elapsed > 0.2 && elapsed < 30, qPrintable(QString::number(elapsed))); // the open alone pauses 200 ms
    }
    // The read-back came after the store.
    QVERIFY(sims[1]->received().indexOf("ZGET\r") > sims[1]->received().indexOf("ZSAV\r"));
}

void TestBatch::readWritesOneFilePerPort()
{
    for (int i = 0; i < 3; ++i) {
        ReaderSettings settings;
        settings.noCard = "reader " + QByteArray::number(i);
        settings.network = i;
        sims[size_t(i)]->setSettings(settings);
    }
    const QString out = dir.filePath(QStringLiteral("read/site")); // made when missing

    const CliRun run = RunCli({QStringLiteral("read"), QStringLiteral("-o"), out, port(0), port(1)});

    QCOMPARE(run.exitCode, 0);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(resultOf(run.outText(), port(i)), QStringLiteral("ok"));
        const QString file = QDir(out).filePath(QFileInfo(port(i)).fileName() + QStringLiteral(".cfg"));
        const Result<SettingsFileContent> loaded = LoadSettingsFile(file, NetworkKey::Read);
        QVERIFY2(loaded.succeeded(), qPrintable(loaded.failure().message));
        QCOMPARE(loaded->values.text(Setting::NoCard), QByteArray("reader ") + QByteArray::number(i));
        QCOMPARE(loaded->values.number(Setting::Network), std::optional<int>(i));
    }

    // One port without batch options stays the single-port form: the file on standard output.
    const CliRun single = RunCli({QStringLiteral("read"), port(2)});
    QCOMPARE(single.exitCode, 0);
    QVERIFY2(single.outText().startsWith(QLatin1Char('{')) && single.outText().contains(QStringLiteral("reader 2")),
             qPrintable(single.outText()));
}

QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
