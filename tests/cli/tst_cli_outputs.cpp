// What vireo-cli writes, and that it never claims what it did not: settings
// files on a full disk, into a folder that turned read-only, over a
// read-only file, through planted links; results on a full or closed
// standard output. As root (CI) and, through setpriv, as the user nobody.
// Runs the real program against simulators on pseudo-terminals.

#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "link/Result.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"
#include "FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct FileStat
{
    mode_t mode = 0; // the permission bits
    uid_t owner = 0;
    bool operator==(const FileStat&) const = default;
};

char* toString(const FileStat& stat)
{
    return qstrdup(QStringLiteral("mode %1, owner %2").arg(stat.mode, 4, 8, QLatin1Char('0')).arg(stat.owner).toUtf8());
}

FileStat statOf(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_mode & 07777, info.st_uid};
}

bool chownTo(const QString& path, uid_t owner, gid_t group)
{
    return ::lchown(QFile::encodeName(path).constData(), owner, group) == 0;
}

bool chmodTo(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// vireo-cli as the user nobody, for what an ordinary user meets.
struct Nobody
{
    uid_t uid = 0;
    gid_t gid = 0;
    QString setpriv;

    // Failed, saying why, unless this runs as root with setpriv at hand.
    static Result<Nobody> find()
    {
        const passwd* user = ::getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (::geteuid() != 0 || !user || setpriv.isEmpty())
            return CommandResult{CommandResult::Failed,
                                 QStringLiteral("running as another user needs root, the user nobody and setpriv")};
        return Nobody{user->pw_uid, user->pw_gid, setpriv};
    }

    QStringList command(const QStringList& args) const
    {
        return QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid),
                           QStringLiteral("--clear-groups"), qEnvironmentVariable("VIREO_CLI_BIN")}
               + args;
    }
};

} // namespace

class TestCliOutputs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fullDiskKeepsTheOldFiles_data();
    void fullDiskKeepsTheOldFiles();
    void lostStandardOutputIsAFailure_data();
    void lostStandardOutputIsAFailure();
    void readOnlyOutputFile();
    void saveNeverOverwritesInPlace();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    // The port of the reader, open to nobody too.
    void lendPortTo(const Nobody& user);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ReaderSimulator> sim;
    std::unique_ptr<ReaderSimulator> second; // for a batch
};

void TestCliOutputs::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
}

void TestCliOutputs::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(chmodTo(dir->path(), 0755)); // nobody passes through
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
}

void TestCliOutputs::cleanup()
{
    second.reset();
    sim.reset();
    dir.reset();
}

void TestCliOutputs::lendPortTo(const Nobody& user)
{
    const QString device = QFileInfo(sim->portPath()).canonicalFilePath();
    QVERIFY(chownTo(device, user.uid, user.gid));
}

void TestCliOutputs::fullDiskKeepsTheOldFiles_data()
{
    QTest::addColumn<QString>("form"); // "single", "batch" or "json"
    QTest::newRow("read -o FILE") << "single";
    QTest::newRow("read -o DIR, two ports") << "batch";
    QTest::newRow("read -o DIR --json") << "json";
}

// The disk is full before the reader is read: each settings file keeps its
// old bytes, nothing claims success, and the status says it failed.
void TestCliOutputs::fullDiskKeepsTheOldFiles()
{
    QFETCH(QString, form);
    const QString full = path(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    FullDisk disk;
    const QString why = disk.mount(full);
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    second = std::make_unique<ReaderSimulator>();
    QVERIFY(second->start().succeeded());
    const QStringList ports{sim->portPath(), second->portPath()};
    QStringList files;
    for (const QString& port : ports)
        files << full + u'/' + QFileInfo(port).fileName() + QStringLiteral(".cfg");
    for (const QString& file : files)
        QVERIFY(writeFile(file, "old " + QFile::encodeName(file)));
    QVERIFY(disk.fill());

    QStringList args{QStringLiteral("read"), QStringLiteral("-o")};
    if (form == QLatin1String("single"))
        args << files.first() << ports.first();
    else
        args << full << ports;
    if (form == QLatin1String("json"))
        args << QStringLiteral("--json");
    const CliRun run = RunCli(args);

    QCOMPARE(run.exitCode, 1);
    const QString failure = QStringLiteral("Не удалось сохранить файл настроек «%1»: на диске нет места.");
    if (form == QLatin1String("single")) {
        QCOMPARE(run.errText(), failure.arg(files.first()) + u'\n');
        QVERIFY(run.out.isEmpty());
    } else if (form == QLatin1String("batch")) {
        const QStringList lines = run.outText().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(lines[i].startsWith(ports[i] + u' '), qPrintable(lines[i]));
            QVERIFY2(lines[i].endsWith(QStringLiteral("  ") + failure.arg(files[i])), qPrintable(lines[i]));
        }
    } else {
        const QJsonArray results = QJsonDocument::fromJson(run.out).object().value(u"results").toArray();
        QCOMPARE(results.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QJsonObject result = results.at(i).toObject();
            QCOMPARE(result.value(u"outcome").toString(), QStringLiteral("failed"));
            QCOMPARE(result.value(u"message").toString(), failure.arg(files[i]));
            QVERIFY(!result.contains(u"file"));
        }
    }
    for (const QString& file : files)
        QCOMPARE(readAll(file), "old " + QFile::encodeName(file));
    QCOMPARE(QDir(full).entryList(QDir::Files | QDir::Hidden).size(), 3); // the two and the filler
}

void TestCliOutputs::lostStandardOutputIsAFailure_data()
{
    QTest::addColumn<QStringList>("args"); // $A: the reader's port, $rom: an image
    QTest::addColumn<bool>("closed");      // else /dev/full
    QTest::addColumn<QByteArray>("wire");  // what the reader receives, from the start
    const QStringList read{"read", "$A"};
    const QStringList flash{"flash", "--image", "$rom", "$A"};
    QTest::newRow("read, full") << read << false << QByteArray("ZGET\r");
    QTest::newRow("read, closed") << read << true << QByteArray("ZGET\r");
    QTest::newRow("flash, full") << flash << false << QByteArray("RPOG\xC0\r");
    QTest::newRow("flash, closed") << flash << true << QByteArray("RPOG\xC0\r");
    QTest::newRow("batch, closed") << QStringList{"read", "--json", "-o", "$T/out", "$A"} << true
                                   << QByteArray("ZGET\r");
    QTest::newRow("--version, full") << QStringList{"--version"} << false << QByteArray();
    QTest::newRow("read --help, closed") << QStringList{"read", "--help"} << true << QByteArray();
    QTest::newRow("eval --help, full") << QStringList{"eval", "--help"} << false << QByteArray();
}

// What was to be told on standard output could not be: exit status 1 and a
// message, also where the command itself succeeded; and a closed standard
// output never lends its number to the port or a file.
void TestCliOutputs::lostStandardOutputIsAFailure()
{
    QFETCH(QStringList, args);
    QFETCH(bool, closed);
    QFETCH(QByteArray, wire);
    const QString image = path(QStringLiteral("reader.rom"));
    const QByteArray payload = countingPayload(2 * 262);
    QVERIFY(writeFile(image, imageBytes(payload)));
    for (QString& arg : args)
        arg.replace(QStringLiteral("$A"), sim->portPath())
            .replace(QStringLiteral("$rom"), image)
            .replace(QStringLiteral("$T"), dir->path());

    const CliRun run = RunCli(args, 60000, [closed](QProcess& process) {
        if (closed)
            process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
        else
            process.setStandardOutputFile(QStringLiteral("/dev/full"));
    });

    QCOMPARE(run.exitCode, 1);
    const QString reason = closed ? QStringLiteral("Bad file descriptor") : QStringLiteral("No space left on device");
    QVERIFY2(run.errText().contains(QStringLiteral("standard output: ") + reason), qPrintable(run.errText()));
    QVERIFY2(!run.errText().contains(QStringLiteral("Настройки прочитаны.")), qPrintable(run.errText()));
    QVERIFY2(sim->received().startsWith(wire), sim->received().toHex(' ').constData());
    if (args.first() == QLatin1String("flash"))
        QCOMPARE(sim->bootPayload(), payload);
    else
        QCOMPARE(sim->received(), wire);
}

// An existing output file that its user may not write: an ordinary user is
// told so before the reader is touched, in both forms. Root may write it, as
// with `cp`: it is replaced, and keeps its permissions and owner.
void TestCliOutputs::readOnlyOutputFile()
{
    const Result<Nobody> nobody = Nobody::find();
    if (!nobody.succeeded())
        QSKIP(qPrintable(nobody.failure().message));
    lendPortTo(*nobody);
    // Folders nobody may write: only the files stand in the way.
    const QString site = path(QStringLiteral("site"));
    const QString batch = path(QStringLiteral("batch"));
    const QString golden = site + QStringLiteral("/golden.cfg");
    const QString named = batch + u'/' + QFileInfo(sim->portPath()).fileName() + QStringLiteral(".cfg");
    for (const QString& folder : {site, batch}) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(chownTo(folder, nobody->uid, nobody->gid));
    }
    for (const QString& file : {golden, named}) {
        QVERIFY(writeFile(file, "golden\r\n"));
        QVERIFY(chownTo(file, nobody->uid, nobody->gid));
        QVERIFY(chmodTo(file, 0444));
    }

    for (const QStringList& args :
         {QStringList{"read", sim->portPath(), "-o", golden}, QStringList{"read", "-o", batch, sim->portPath()}}) {
        QProcess process;
        process.start(nobody->setpriv, nobody->command(args));
        QVERIFY(process.waitForFinished(30000));
        const QString file = args.contains(golden) ? golden : named;
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("vireo-cli read: %1: a read-only file: it is not replaced\n").arg(file));
        QCOMPARE(sim->received(), QByteArray());
        QCOMPARE(readAll(file), QByteArray("golden\r\n"));
    }

    const CliRun asRoot = RunCli({QStringLiteral("read"), sim->portPath(), QStringLiteral("-o"), golden});
    QCOMPARE(asRoot.exitCode, 0);
    QVERIFY(LoadSettingsFile(golden, NetworkKey::Read).succeeded());
    QCOMPARE(statOf(golden), (FileStat{0444, nobody->uid}));
}

// The folder turns read-only while the reader is being read: no new file
// can be made beside the old one, so the save fails and leaves the old file
// alone, instead of writing into it in place.
void TestCliOutputs::saveNeverOverwritesInPlace()
{
    const Result<Nobody> nobody = Nobody::find();
    if (!nobody.succeeded())
        QSKIP(qPrintable(nobody.failure().message));
    lendPortTo(*nobody);
    const QString site = path(QStringLiteral("site"));
    const QString file = site + QStringLiteral("/entrance.cfg");
    QVERIFY(QDir().mkpath(site));
    QVERIFY(writeFile(file, "old settings\r\n"));
    QVERIFY(chownTo(site, nobody->uid, nobody->gid));
    QVERIFY(chownTo(file, nobody->uid, nobody->gid));
    sim->setReplyDelay(1500);

    QProcess process;
    process.start(nobody->setpriv,
                  nobody->command({QStringLiteral("read"), sim->portPath(), QStringLiteral("-o"), file}));
    QVERIFY(sim->waitForReceived("ZGET\r", 20000));
    QVERIFY(chmodTo(site, 0555));
    QVERIFY(process.waitForFinished(30000));
    QVERIFY(chmodTo(site, 0755));

    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.startsWith(QStringLiteral("Не удалось сохранить файл настроек «%1»: нет прав доступа.").arg(file)),
             qPrintable(err));
    QCOMPARE(readAll(file), QByteArray("old settings\r\n"));
    QCOMPARE(QDir(site).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("entrance.cfg")});
}

QTEST_GUILESS_MAIN(TestCliOutputs)
#include "tst_cli_outputs.moc"
