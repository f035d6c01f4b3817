// vireo-cli flash --backup and --restore against the simulated reader: the
// backup before the boot request, the readers that give none, a backup that
// cannot be saved, the restore after the upload, and a batch.

#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"
#include "FullDisk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

namespace {

const QByteArray BootRequestBytes("RPOG\xC0\r", 6);

// What the reader holds before the upload: not the simulator's defaults.
ReaderSettings siteSettings(const QByteArray& noCard = "Reader 7")
{
    ReaderSettings settings;
    settings.formats[3] = "HID %02X";
    settings.arguments[3] = "b0";
    settings.noCard = noCard;
    settings.wiegandBits = 37;
    settings.repeat = 1;
    settings.network = 2;
    return settings;
}

} // namespace

class TestFlashBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backsUpBeforeTheBootRequest();
    void flashedWithoutBackup_data();
    void flashedWithoutBackup();
    void backupNotSavedFailsBeforeTheBootRequest();
    void portLostDuringTheBackup();
    void refusedBeforeAnyPort_data();
    void refusedBeforeAnyPort();
    void restoresTheBackup();
    void failedRestoreFailsThePort();
    void backupThatCannotBeWrittenBackStopsARestore();
    void interruptedKeepsItsBackup_data();
    void interruptedKeepsItsBackup();
    void batchBacksUpEachPort();
    void batchLinesSayWhereEachBackupIs();

private:
    // Runs vireo-cli flash with `args`; "PORT" stands for the simulator's
    // port, "IMAGE" for the image, "DIR" for the backups' folder.
    int flash(QStringList args);
    QStringList backups() const { return QDir(backupDir).entryList(QDir::Files); }

    std::unique_ptr<ReaderSimulator> reader;
    QTemporaryDir dir;
    QString imagePath;
    QString backupDir;
    QByteArray payload;
    QString out;
    QString err;
};

void TestFlashBackup::init()
{
    reader = std::make_unique<ReaderSimulator>();
    QVERIFY_SUCCEEDED(reader->start());
    reader->setSettings(siteSettings());
    imagePath = dir.filePath(QStringLiteral("image.rom"));
    payload = countingPayload(2 * 262);
    QVERIFY(writeFile(imagePath, imageBytes(payload)));
    backupDir = dir.filePath(QStringLiteral("backups"));
    QDir(backupDir).removeRecursively();
}

void TestFlashBackup::cleanup()
{
    reader.reset();
}

int TestFlashBackup::flash(QStringList args)
{
    args.replaceInStrings(QStringLiteral("PORT"), reader->portPath());
    args.replaceInStrings(QStringLiteral("IMAGE"), imagePath);
    args.replaceInStrings(QStringLiteral("DIR"), backupDir);
    const CliRun run = RunCli(QStringList{QStringLiteral("flash")} + args, 60000);
    out = run.outText();
    err = run.errText();
    return run.exitCode;
}

void TestFlashBackup::backsUpBeforeTheBootRequest()
{
    QCOMPARE(flash({QStringLiteral("--image"), QStringLiteral("IMAGE"), QStringLiteral("--backup"),
                    QStringLiteral("DIR"), QStringLiteral("PORT")}),
             0);

    const QStringList files = backups();
    QCOMPARE(files.size(), 1);
    const QString portName = QFileInfo(reader->portPath()).fileName();
    QVERIFY2(files.first().endsWith(u'_' + portName + QStringLiteral(".cfg")), qPrintable(files.first()));
    const QString file = QDir(backupDir).filePath(files.first());
    QCOMPARE(out, QStringLiteral("Прошивка загружена.\nРезервная копия настроек сохранена в файл «%1».\n").arg(file));
    // The file holds every setting the reader had, the network mode too.
    const Result<SettingsFileContent> loaded = LoadSettingsFile(file, NetworkKey::Read);
    QVERIFY(loaded.succeeded());
    QVERIFY2(loaded->notes.isEmpty(), qPrintable(loaded->notes.join(u'\n')));
    QCOMPARE(loaded->values.text(Setting::FormatHid), QByteArray("HID %02X"));
    QCOMPARE(loaded->values.text(Setting::NoCard), QByteArray("Reader 7"));
    QCOMPARE(loaded->values.number(Setting::Wiegand), std::optional<int>(2));
    QCOMPARE(loaded->values.number(Setting::Repeat), std::optional<int>(1));
    QCOMPARE(loaded->values.number(Setting::Network), std::optional<int>(2));
    // The dump request, then the upload as without a backup.
    QVERIFY(reader->received().startsWith("ZGET\r" + BootRequestBytes + "PROG\xC0"));
    QCOMPARE(reader->bootPayload(), payload);
}

void TestFlashBackup::flashedWithoutBackup_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("note");
    const QString none = QStringLiteral(
        "Резервная копия настроек не сделана: считыватель не прислал свои настройки (возможно, он уже в загрузчике).");
    QTest::newRow("refuses the dump") << "refuses" << false << none;
    QTest::newRow("in its boot loader already") << "boot loader" << false << none;
    QTest::newRow("not every setting") << "incomplete" << false
                                       << "Резервная копия настроек не сделана: считыватель прислал не все "
                                          "настройки.\nСчитыватель не прислал настройки: Сетевой режим.";
    QTest::newRow("refuses the dump, --restore")
        << "refuses" << true << none + QStringLiteral("\nНастройки не восстановлены: резервной копии нет.");
}

// A reader that gives no settings (or not all) is flashed as without a
// backup, and the message says there is none; with --restore the port then
// fails, flashed but not restored.
void TestFlashBackup::flashedWithoutBackup()
{
    QFETCH(QString, reader);
    QFETCH(bool, restore);
    QFETCH(QString, note);
    if (reader == QLatin1String("refuses")) {
        this->reader->setErrorReply("ZGET", "?\r");
    } else if (reader == QLatin1String("incomplete")) {
        this->reader->setDumpItem("ZNET", {});
    } else {
        QFile port(this->reader->portPath());
        QVERIFY(port.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(port.write(BootRequestBytes), BootRequestBytes.size());
        port.close();
        QTRY_VERIFY(this->reader->inBootLoader());
        this->reader->clearReceived();
    }
    QStringList args{QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("PORT")};
    if (restore)
        args.prepend(QStringLiteral("--restore"));

    QCOMPARE(flash(args), restore ? 1 : 0);

    // A failure's message goes to standard error, after the progress lines.
    const QString said = restore ? err : out;
    QVERIFY2(said.endsWith(QStringLiteral("Прошивка загружена.\n") + note + u'\n'), qPrintable(said));
    QVERIFY(restore || out.startsWith(QStringLiteral("Прошивка")));
    QCOMPARE(backups(), QStringList());
    QCOMPARE(this->reader->bootPayload(), payload);
    QVERIFY(this->reader->received().startsWith("ZGET\r"));
}

void TestFlashBackup::backupNotSavedFailsBeforeTheBootRequest()
{
    QVERIFY(QDir().mkpath(backupDir));
    FullDisk disk;
    const QString why = disk.mount(backupDir);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QVERIFY(disk.fill());

    QCOMPARE(flash({QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("PORT")}), 1);

    QVERIFY(out.isEmpty());
    const QString name = QDir(backupDir).entryList({QStringLiteral("*.cfg")}).value(0);
    QVERIFY2(name.isEmpty(), qPrintable(name)); // nothing half written left behind
    QVERIFY2(err.startsWith(QStringLiteral("Не удалось сохранить файл настроек «%1/").arg(backupDir))
                 && err.endsWith(QStringLiteral("»: на диске нет места.\nПрошивка не загружена: резервная копия "
                                                "настроек не сохранена.\n")),
             qPrintable(err));
    QTest::qWait(50);
    QCOMPARE(reader->received(), QByteArray("ZGET\r"));
    QVERIFY(!reader->inBootLoader());
}

void TestFlashBackup::portLostDuringTheBackup()
{
    reader->hangUpWhenReceived("ZGET\r");

    QCOMPARE(flash({QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("PORT")}), 1);

    QVERIFY2(err.contains(QStringLiteral("потеряна")), qPrintable(err));
    QCOMPARE(backups(), QStringList());
    QVERIFY(!reader->received().contains(BootRequestBytes));
}

void TestFlashBackup::refusedBeforeAnyPort_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    QTest::newRow("--restore without --backup")
        << QStringList{QStringLiteral("--image=IMAGE"), QStringLiteral("--restore"), QStringLiteral("PORT")}
        << "vireo-cli flash: --restore needs --backup DIR\n";
    QTest::newRow("--backup names a file")
        << QStringList{QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=IMAGE"), QStringLiteral("PORT")}
        << "IMAGE";
    QTest::newRow("two ports, one backup name")
        << QStringList{QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("PORT"),
                       QStringLiteral("elsewhere/PORT")}
        << "would both be backed up under the name";
}

void TestFlashBackup::refusedBeforeAnyPort()
{
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    says.replace(QStringLiteral("IMAGE"), imagePath);
    QCOMPARE(flash(args), 2);
    QVERIFY2(err.contains(says), qPrintable(err));
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());
}

// The new firmware comes up with settings of its own (here: the
// simulator's defaults, put in while the boot loader runs); the restore
// writes the backup back once the reader answers again, and reads it back.
void TestFlashBackup::restoresTheBackup()
{
    std::atomic<bool> done{false};
    std::thread newFirmware([&] {
        while (!done && !reader->inBootLoader())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        reader->setSettings(ReaderSettings());
    });

    const int status = flash({QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"),
                              QStringLiteral("--restore"), QStringLiteral("PORT")});
    done = true;
    newFirmware.join();

    QCOMPARE(status, 0);
    const QString file = QDir(backupDir).filePath(backups().value(0));
    QCOMPARE(out, QStringLiteral("Прошивка загружена.\nРезервная копия настроек сохранена в файл «%1».\n"
                                 "Настройки из резервной копии записаны и проверены.\n")
                      .arg(file));
    QCOMPARE(reader->storeCount(), 1);
    QCOMPARE(reader->storedSettings(), siteSettings());
    // Written after the upload, and read back after the store.
    const QByteArray wire = reader->received();
    QVERIFY(wire.lastIndexOf("ZFMH") > wire.indexOf(BootRequestBytes));
    QVERIFY(wire.lastIndexOf("ZGET\r") > wire.lastIndexOf("ZSAV\r"));
}

void TestFlashBackup::failedRestoreFailsThePort()
{
    reader->setErrorReply("ZNOC", "ZNOC1\r\n");

    QCOMPARE(flash({QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("--restore"),
                    QStringLiteral("PORT")}),
             1);

    QVERIFY(out.isEmpty());
    QVERIFY2(
        err.contains(QStringLiteral("\nПрошивка загружена.\nРезервная копия настроек сохранена в файл «"))
            && err.endsWith(QStringLiteral("Настройки из резервной копии не восстановлены: Ошибка установки NOC.\n")),
        qPrintable(err));
    QCOMPARE(reader->storeCount(), 0);
}

// The reader holds a value no write can give it back (a byte order cut
// short): with --restore the backup is saved, and the port fails before its
// boot request, its firmware and settings as they were; a restore could only
// fail after the upload.
void TestFlashBackup::backupThatCannotBeWrittenBackStopsARestore()
{
    ReaderSettings settings = siteSettings();
    settings.byteOrder = "01234";
    reader->setSettings(settings);

    QCOMPARE(flash({QStringLiteral("--image=IMAGE"), QStringLiteral("--backup=DIR"), QStringLiteral("--restore"),
                    QStringLiteral("PORT")}),
             1);

    QVERIFY(out.isEmpty());
    const QString file = QDir(backupDir).filePath(backups().value(0));
    QCOMPARE(err, QStringLiteral("Резервная копия настроек сохранена в файл «%1».\nПрошивка не загружена: настройки из "
                                 "резервной копии не записать обратно в считыватель: Настройка «Порядок байт» должна "
                                 "состоять из восьми цифр от 0 до 7, а в ней «01234».\n")
                      .arg(file));
    QTest::qWait(50);
    QCOMPARE(reader->received(), QByteArray("ZGET\r"));
    QCOMPARE(reader->settings(), settings);
}

void TestFlashBackup::interruptedKeepsItsBackup_data()
{
    QTest::addColumn<QString>("stoppedDuring");
    QTest::addColumn<bool>("json");
    QTest::newRow("the upload, --json") << "upload" << true;
    QTest::newRow("the upload") << "upload" << false;
    QTest::newRow("the restore, --json") << "restore" << true;
}

// A signal after the backup was saved: the port is interrupted, and the
// backup it made is named, as the one file the reader's settings come back
// from (the reader is in its boot loader, or runs new firmware without them).
void TestFlashBackup::interruptedKeepsItsBackup()
{
    QFETCH(QString, stoppedDuring);
    QFETCH(bool, json);
    if (stoppedDuring == QLatin1String("upload"))
        reader->setUnacknowledgedFrame(0); // awaited for 2 s
    QStringList args{
        QStringLiteral("flash"),     QStringLiteral("--image"), imagePath, QStringLiteral("--backup"), backupDir,
        QStringLiteral("--restore"), reader->portPath()};
    if (json)
        args.insert(1, QStringLiteral("--json"));
    QProcess process;
    process.start(qEnvironmentVariable("VIREO_CLI_BIN"), args);
    QVERIFY(process.waitForStarted());
    if (stoppedDuring == QLatin1String("upload")) {
        QVERIFY(reader->waitForReceived("PROG", 20000));
    } else {
        // The dump request again after the upload: the new firmware is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(reader->received().count("ZGET\r") >= 2, 20000);
        QCOMPARE(reader->bootPayload(), payload);
    }
    QCOMPARE(::kill(pid_t(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(20000));

    QCOMPARE(process.exitCode(), 130);
    const QStringList files = backups();
    QCOMPARE(files.size(), 1);
    const QString file = QDir(backupDir).filePath(files.first());
    const QString named = QStringLiteral("interrupted\nРезервная копия настроек сохранена в файл «%1».").arg(file);
    if (json) {
        const QJsonObject result = QJsonDocument::fromJson(process.readAllStandardOutput())[QStringLiteral("results")]
                                       .toArray()
                                       .at(0)
                                       .toObject();
        QCOMPARE(result[QStringLiteral("outcome")].toString(), QStringLiteral("interrupted"));
        QCOMPARE(result[QStringLiteral("backup")].toString(), file);
        QCOMPARE(result[QStringLiteral("message")].toString(), named);
    } else {
        const QString said = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(said.endsWith(QStringLiteral("vireo-cli flash: %1 %2\n").arg(reader->portPath(), named)),
                 qPrintable(said));
    }
    QCOMPARE(reader->storeCount(), 0);
}

void TestFlashBackup::batchBacksUpEachPort()
{
    ReaderSimulator second;
    QVERIFY_SUCCEEDED(second.start());
    second.setSettings(siteSettings("Reader 8"));

    const CliRun run = RunCli({QStringLiteral("flash"), QStringLiteral("--json"), QStringLiteral("--image"), imagePath,
                               QStringLiteral("--backup"), backupDir, reader->portPath(), second.portPath()});

    QCOMPARE(run.exitCode, 0);
    const QJsonArray results = QJsonDocument::fromJson(run.out)[QStringLiteral("results")].toArray();
    QCOMPARE(results.size(), 2);
    QCOMPARE(backups().size(), 2);
    const QByteArray noCards[] = {"Reader 7", "Reader 8"};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject result = results[i].toObject();
        QCOMPARE(result[QStringLiteral("outcome")].toString(), QStringLiteral("ok"));
        const QString file = result[QStringLiteral("backup")].toString();
        QVERIFY2(QFileInfo(file).absolutePath() == backupDir, qPrintable(file));
        const Result<SettingsFileContent> loaded = LoadSettingsFile(file, NetworkKey::Read);
        QVERIFY(loaded.succeeded());
        QCOMPARE(loaded->values.text(Setting::NoCard), noCards[i]);
    }
    QCOMPARE(second.bootPayload(), payload);
}

// The result lines of a batch: under each port flashed, where its backup is,
// or why it has none; a port flashed without one is "ok" all the same.
void TestFlashBackup::batchLinesSayWhereEachBackupIs()
{
    ReaderSimulator second;
    QVERIFY_SUCCEEDED(second.start());
    second.setErrorReply("ZGET", "?\r");

    const CliRun run = RunCli({QStringLiteral("flash"), QStringLiteral("--image"), imagePath,
                               QStringLiteral("--backup"), backupDir, reader->portPath(), second.portPath()});

    QCOMPARE(run.exitCode, 0);
    QCOMPARE(backups().size(), 1);
    const qsizetype width = std::max(reader->portPath().size(), second.portPath().size());
    QCOMPARE(run.outText(),
             QStringLiteral("%1  ok\n    Резервная копия настроек сохранена в файл «%2».\n"
                            "%3  ok\n    Резервная копия настроек не сделана: считыватель не прислал свои настройки "
                            "(возможно, он уже в загрузчике).\n")
                 .arg(reader->portPath().leftJustified(width), QDir(backupDir).filePath(backups().first()),
                      second.portPath().leftJustified(width)));
    QCOMPARE(second.bootPayload(), payload);
}

QTEST_GUILESS_MAIN(TestFlashBackup)
#include "tst_flashbackup.moc"
