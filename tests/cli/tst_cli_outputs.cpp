// What vireo-cli writes, and that it never claims what it did not: settings
// files on a full disk, into a folder that turned read-only, over a
// read-only file, through planted links; results on a full or closed
// standard output. As root (CI) and, through setpriv, as the user nobody.
// Runs the real program against simulators on pseudo-terminals.

#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"
#include "FullDisk.h"

#include <QDir>
#include <QFileInfo>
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

    // Null (with `reason`) unless this runs as root with setpriv at hand.
    static std::optional<Nobody> find(QString* reason)
    {
        const passwd* user = ::getpwnam("nobody");
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (::geteuid() != 0 || !user || setpriv.isEmpty()) {
            *reason = QStringLiteral("running as another user needs root, the user nobody and setpriv");
            return std::nullopt;
        }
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

    void saveNeverOverwritesInPlace();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    // The port of the reader, open to nobody too.
    void lendPortTo(const Nobody& user);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ReaderSimulator> sim;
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
    QVERIFY2(sim->start(&error), qPrintable(error));
}

void TestCliOutputs::cleanup()
{
    sim.reset();
    dir.reset();
}

void TestCliOutputs::lendPortTo(const Nobody& user)
{
    const QString device = QFileInfo(sim->portPath()).canonicalFilePath();
    QVERIFY(chownTo(device, user.uid, user.gid));
}

// The folder turns read-only while the reader is being read: no new file
// can be made beside the old one, so the save fails and leaves the old file
// alone, instead of writing into it in place.
void TestCliOutputs::saveNeverOverwritesInPlace()
{
    QString reason;
    const std::optional<Nobody> nobody = Nobody::find(&reason);
    if (!nobody)
        QSKIP(qPrintable(reason));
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
