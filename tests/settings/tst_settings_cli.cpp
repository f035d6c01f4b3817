// `vireo-cli read` and `write` as processes against the reader simulator:
// the settings file they produce and consume, their messages and exit codes.

#include "CliProcess.h"
#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "fixtures/SettingFixtures.h"
#include "link/LinkMessages.h"
#include "settings/CommandSet.h"
#include "settings/SettingsCommands.h"
#include "sim/ReaderSimulator.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeTo(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSettingsCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readWritesTheSettingsFile_data();
    void readWritesTheSettingsFile();
    void readNamesUnknownItems();
    void writeStoresTheFile_data();
    void writeStoresTheFile();
    void fileNotesAreNamed();
    void readerFailure_data();
    void readerFailure();
    void portWithoutPermissionNamesTheGroup();

private:
    CliRun cli(const QStringList& args);
    QString saveFile(const SettingValues& data, const QByteArray& rawBytes = {});

    std::unique_ptr<ReaderSimulator> sim;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestSettingsCli::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestSettingsCli::cleanup()
{
    sim.reset();
    dir.reset();
}

CliRun TestSettingsCli::cli(const QStringList& args)
{
    return RunCli(args, 30000);
}

// A settings file holding `data`, or `rawBytes` when given.
QString TestSettingsCli::saveFile(const SettingValues& data, const QByteArray& rawBytes)
{
    const QString path = dir->filePath(QStringLiteral("settings.cfg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(rawBytes.isEmpty() ? SettingsFileBytes(data) : rawBytes);
    return path;
}

void TestSettingsCli::readWritesTheSettingsFile_data()
{
    QTest::addColumn<bool>("toFile");
    QTest::newRow("standard output") << false;
    QTest::newRow("-o FILE") << true;
}

void TestSettingsCli::readWritesTheSettingsFile()
{
    QFETCH(bool, toFile);
    ReaderSettings s = DistinctSettings();
    if (!toFile)
        s.noCard.clear(); // an empty text is written too
    sim->setSettings(s);
    const QString path = dir->filePath(QStringLiteral("read.cfg"));

    QStringList args{QStringLiteral("read"), sim->portPath()};
    if (toFile)
        args << QStringLiteral("-o") << path;
    const CliRun run = cli(args);

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), QStringLiteral("Настройки прочитаны.\n"));
    QByteArray bytes = run.out;
    if (toFile) {
        QVERIFY(run.out.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    const Result<SettingsFileContent> parsed = ParseSettingsFile(bytes, NetworkKey::Read);
    QVERIFY2(parsed.succeeded(), qPrintable(parsed.failure().message));
    QCOMPARE(parsed->values, ValuesOf(s));
    QCOMPARE(parsed->notes, QStringList()); // every key, so that `write --strict` takes it

    QCOMPARE(sim->received(), QByteArray("ZGET\r"));
}

// An item of no setting known here is named; every setting came, so the
// file is written.
void TestSettingsCli::readNamesUnknownItems()
{
    sim->setDumpItem("ZLED", "ZLED1");
    const QString path = dir->filePath(QStringLiteral("read.cfg"));

    const CliRun run = cli({QStringLiteral("read"), sim->portPath(), QStringLiteral("-o"), path});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), QStringLiteral("Настройки прочитаны.\nВ ответе считывателя есть неизвестные элементы, они "
                                           "пропущены: «ZLED1».\n"));
    const Result<SettingsFileContent> loaded = LoadSettingsFile(path, NetworkKey::Read);
    QVERIFY(loaded.succeeded());
    QCOMPARE(loaded->values.number(Setting::Network), 0);
}

void TestSettingsCli::writeStoresTheFile_data()
{
    QTest::addColumn<QStringList>("networkArgs");
    QTest::addColumn<int>("network");
    QTest::newRow("network from the file") << QStringList{} << 2;
    QTest::newRow("--network wins") << QStringList{QStringLiteral("--network"), QStringLiteral("1")} << 1;
}

void TestSettingsCli::writeStoresTheFile()
{
    QFETCH(QStringList, networkArgs);
    QFETCH(int, network);
    ReaderSettings s = DistinctSettings();
    const QString path = saveFile(ValuesOf(s));

    const CliRun run = cli(QStringList{QStringLiteral("write"), QStringLiteral("--config"), path} + networkArgs
                           + QStringList{sim->portPath()});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), QStringLiteral("Успешно записано.\n"));
    s.network = network;
    QCOMPARE(sim->storedSettings(), s);
    QCOMPARE(sim->storeCount(), 1);
}

// A file with a misspelt key, a flag off its values and no "no_card": read
// as before, each named on standard error; --strict refuses it before the
// port is touched.
void TestSettingsCli::fileNotesAreNamed()
{
    const QString path = saveFile({}, R"({"k7_emulation":"0","repeat":"7","wwiegand":"37","order":"01234567",)"
                                      R"("formats":["%X","","","",""],"arguments":["b0","","","",""],"network":"0"})");
    const QString notes =
        QStringLiteral(
            "vireo-cli write: PATH: Ключ \"repeat\": значение 7 вне допустимых (0 или 1), взято как 1.\n"
            "vireo-cli write: PATH: Ключа \"wiegand\" нет: взято значение по умолчанию «0».\n"
            "vireo-cli write: PATH: Ключа \"no_card\" нет: взято значение по умолчанию «».\n"
            "vireo-cli write: PATH: Неизвестный ключ \"wwiegand\" пропущен.\n")
            .replace(QStringLiteral("PATH"), path);

    const CliRun strict =
        cli({QStringLiteral("write"), QStringLiteral("--strict"), QStringLiteral("--config"), path, sim->portPath()});
    QCOMPARE(strict.exitCode, 2);
    QCOMPARE(strict.errText(), notes + QStringLiteral("vireo-cli write: --strict: %1 is refused\n").arg(path));
    QCOMPARE(sim->received(), QByteArray());

    const CliRun run = cli({QStringLiteral("write"), QStringLiteral("--config"), path, sim->portPath()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errText(), notes + QStringLiteral("Успешно записано.\n"));
    QCOMPARE(sim->storedSettings().repeat, 1);
    QCOMPARE(sim->storedSettings().wiegandBits, 26);
}

void TestSettingsCli::readerFailure_data()
{
    // clang-format off
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message"); // PORT stands for the port's path
    const QString openError = QStringLiteral("Ошибка открытия /dev/vireo-no-such-port\n"
                                             "Порт не найден: устройство отключено или имя неверно.\n");
    const QString lost = PortLostMessage("PORT") + QLatin1Char('\n');
    QTest::newRow("read, missing port") << false << "missing port" << openError;
    QTest::newRow("write, missing port") << true << "missing port" << openError;
    // A silent reader: tst_porttask (its time-outs take no time there).
    QTest::newRow("read, line pulled") << false << "pulled" << lost;
    QTest::newRow("write, line pulled") << true << "pulled" << lost;
    QTest::newRow("read, answer without settings") << false << "no settings"
                                                   << QString::fromUtf8(NoSettingsMessage) + QLatin1Char('\n');
    // The window reads it and changes nothing; a file of it would be made-up defaults.
    QTest::newRow("read, version alone") << false << "version alone"
                                         << QString::fromUtf8(NoSettingsMessage) + QLatin1Char('\n');
    // Nor from a dump that lacks a setting, or holds one the file cannot:
    // no default, no character's code passes for the reader's value.
    QTest::newRow("read, not every setting") << false << "gaps"
                                             << QStringLiteral("Настройки прочитаны не все, файл настроек не записан.\n"
                                                               "Считыватель не прислал настройки: Карта убрана.\n"
                                                               "Считыватель прислал недопустимые значения: Сетевой режим «x».\n"
                                                               "В ответе считывателя есть неизвестные элементы, они "
                                                               "пропущены: «ZLED1».\n");
    // clang-format on
}

// Every failure exits 1 with its message, and a read that failed leaves no
// settings file behind -- nor touches one that was there.
void TestSettingsCli::readerFailure()
{
    QFETCH(bool, write);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    if (fault == QLatin1String("pulled"))
        sim->hangUpWhenReceived(write ? "ZARG" : "ZGET\r");
    if (fault == QLatin1String("no settings"))
        sim->setVerbatimDump("ERR\r\n");
    if (fault == QLatin1String("version alone"))
        sim->setVerbatimDump("ZVER1.0\r\n");
    if (fault == QLatin1String("gaps")) {
        sim->setDumpItem("ZNOC", {});
        sim->setDumpItem("ZNET", "ZNETx");
        sim->setDumpItem("ZLED", "ZLED1");
    }
    SettingValues data;
    data.setNumber(Setting::Network, 0);
    const QString port =
        fault == QLatin1String("missing port") ? QStringLiteral("/dev/vireo-no-such-port") : sim->portPath();
    const QString missing = dir->filePath(QStringLiteral("out.cfg"));
    const QString existing = dir->filePath(QStringLiteral("earlier.cfg"));
    QVERIFY(writeTo(existing, "earlier"));

    for (const QString& output : {missing, existing}) {
        const CliRun run = write ? cli({QStringLiteral("write"), QStringLiteral("--config"), saveFile(data), port})
                                 : cli({QStringLiteral("read"), port, QStringLiteral("-o"), output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errText(), QString(message).replace(QStringLiteral("PORT"), port));
        QVERIFY(run.out.isEmpty());
        if (write || fault == QLatin1String("pulled"))
            break; // the line is gone
    }
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(readAll(existing), QByteArray("earlier"));
}

// A port the user may not open names the group to join (run as nobody
// against a port that belongs to root and the group dialout).
void TestSettingsCli::portWithoutPermissionNamesTheGroup()
{
    if (::geteuid() != 0)
        QSKIP("only root can hand the port to another user");
    const group* dialout = ::getgrnam("dialout");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const passwd* nobody = ::getpwnam("nobody");
    if (!dialout || setpriv.isEmpty() || !nobody)
        QSKIP("needs the group dialout, the user nobody and setpriv");
    const QByteArray device = QFile::encodeName(QFileInfo(sim->portPath()).canonicalFilePath());
    QCOMPARE(::chown(device.constData(), 0, dialout->gr_gid), 0);
    QCOMPARE(::chmod(device.constData(), 0660), 0);

    QProcess process;
    process.start(setpriv, {QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                            QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"),
                            qEnvironmentVariable("VIREO_CLI_BIN"), QStringLiteral("read"), sim->portPath()});
    QVERIFY(process.waitForFinished(30000));
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(error.startsWith(QStringLiteral("Ошибка открытия ") + sim->portPath() + QLatin1Char('\n')),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("группе dialout"))
                 && error.contains(QStringLiteral("sudo usermod -aG dialout $USER")),
             qPrintable(error));
    QVERIFY(sim->received().isEmpty());
}

QTEST_GUILESS_MAIN(TestSettingsCli)
#include "tst_settings_cli.moc"
