// Who has a device open: the descriptors of a fixture laid out as /proc is
// (links to real devices, so that the device numbers behind them are the
// system's), and a real process holding a pseudo-terminal.

#include "link/DeviceOpeners.h"

#include "Capabilities.h"
#include "SystemTrees.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

// The process that stands for this one in the fixture.
constexpr long long FixtureSelf = 500;

} // namespace

class TestDeviceOpeners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void holdersByDeviceNumber();
    void processesHiddenFromThisUser();
    void processesByName();
    void deviceNumbers_data();
    void deviceNumbers();
    void realProcessIsFound();

private:
    QTemporaryDir dir;
    QString proc;
    CharDevice port; // /dev/null stands for the port
};

void TestDeviceOpeners::initTestCase()
{
    QVERIFY(dir.isValid());
    proc = dir.filePath(QStringLiteral("proc"));
    const std::optional<CharDevice> null = CharDeviceOf(QStringLiteral("/dev/null"));
    QVERIFY(null);
    port = *null;
    QVERIFY(!CharDeviceOf(dir.path()));                                   // a folder
    QVERIFY(!CharDeviceOf(dir.filePath(QStringLiteral("nothing-here")))); // nothing

    const QString otherName = dir.filePath(QStringLiteral("reader")); // the port under a name of its own
    QVERIFY(MakeTreeLink(QStringLiteral("/dev/null"), otherName));
    QVERIFY(WriteTreeFile(dir.filePath(QStringLiteral("notes.txt")), "x"));

    // clang-format off
    QVERIFY(AddProcess(proc, 100, "minicom", {"minicom", "-D", "/dev/ttyUSB0"},
                       {"/dev/zero", "socket:[4711]", "/dev/zero", "/dev/null"}));
    QVERIFY(AddProcess(proc, 200, "picocom", {"picocom", "/dev/serial/by-id/usb-FTDI"}, {otherName}));
    QVERIFY(AddProcess(proc, 300, "bash", {"bash"}, {"/dev/zero", dir.filePath(QStringLiteral("notes.txt")),
                                                     "pipe:[99]", "anon_inode:[eventfd]"}));
    QVERIFY(AddProcess(proc, FixtureSelf, "tst_deviceopene", {"tst_deviceopeners"}, {"/dev/null"}));
    QVERIFY(AddProcess(proc, 1000, "cat", {"cat", "/dev/ttyUSB0"}, {"/dev/null"}));
    // clang-format on
    // It ended while it was looked at: its descriptors went first.
    QVERIFY(WriteTreeFile(proc + QStringLiteral("/400/comm"), "gone\n"));
    // Another user's, whose descriptors this user may not read.
    QVERIFY(AddProcess(proc, 600, "ModemManager", {"/usr/sbin/ModemManager"}, {"/dev/null"}));
    QVERIFY(QFile::setPermissions(proc + QStringLiteral("/600/fd"), QFileDevice::Permissions()));
    // What else /proc holds.
    QVERIFY(WriteTreeFile(proc + QStringLiteral("/locks"), ""));
    QVERIFY(QDir().mkpath(proc + QStringLiteral("/self/fd")));
    QVERIFY(QDir().mkpath(proc + QStringLiteral("/sys")));
}

void TestDeviceOpeners::cleanupTestCase()
{
    QFile::setPermissions(proc + QStringLiteral("/600/fd"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// By the number behind the link, under any name; sockets, pipes, files,
// other devices, a process that has ended and this process itself are not
// holders. Sorted by process number.
void TestDeviceOpeners::holdersByDeviceNumber()
{
    const DeviceOpeners openers = FindDeviceOpeners(port, proc, FixtureSelf);
    QList<long long> pids;
    for (const DeviceHolder& holder : openers.holders)
        pids << holder.pid;
    const bool rootSeesAll = ::geteuid() == 0;
    const QList<long long> expected =
        rootSeesAll ? QList<long long>{100, 200, 600, 1000} : QList<long long>{100, 200, 1000};
    QCOMPARE(pids, expected);
    QCOMPARE(openers.holders[0].program, QStringLiteral("minicom"));
    QCOMPARE(openers.holders[0].commandLine, QStringLiteral("minicom -D /dev/ttyUSB0"));
    QCOMPARE(openers.holders[1].program, QStringLiteral("picocom"));

    const std::optional<CharDevice> zero = CharDeviceOf(QStringLiteral("/dev/zero"));
    QVERIFY(zero);
    pids.clear();
    for (const DeviceHolder& holder : FindDeviceOpeners(*zero, proc, FixtureSelf).holders)
        pids << holder.pid;
    QCOMPARE(pids, (QList<long long>{100, 300}));

    QVERIFY(FindDeviceOpeners(port, dir.filePath(QStringLiteral("no-proc")), FixtureSelf).holders.isEmpty());
}

// Not root: another user's process is named by its program alone and kept
// apart, neither taken for a holder nor left out.
void TestDeviceOpeners::processesHiddenFromThisUser()
{
    const WithoutCapabilities installer({CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
    if (::geteuid() == 0 && !installer.dropped())
        QSKIP("root's powers cannot be dropped here");
    const DeviceOpeners openers = FindDeviceOpeners(port, proc, FixtureSelf);
    QCOMPARE(openers.holders.size(), 3);
    QCOMPARE(openers.hidden.size(), 1);
    QCOMPARE(openers.hidden[0].pid, 600);
    QCOMPARE(openers.hidden[0].program, QStringLiteral("ModemManager"));
    QCOMPARE(openers.hidden[0].commandLine, QString());
}

void TestDeviceOpeners::processesByName()
{
    QCOMPARE(ProcessesNamed(QStringLiteral("ModemManager"), proc), QList<long long>{600});
    QCOMPARE(ProcessesNamed(QStringLiteral("brltty"), proc), QList<long long>{});
}

void TestDeviceOpeners::deviceNumbers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<unsigned>("major");
    QTest::addColumn<unsigned>("minor");
    QTest::newRow("as sysfs writes it") << QByteArray("189:4\n") << true << 189u << 4u;
    QTest::newRow("large") << QByteArray("511:1048575") << true << 511u << 1048575u;
    QTest::newRow("no minor") << QByteArray("189") << false << 0u << 0u;
    QTest::newRow("not a number") << QByteArray("x:4") << false << 0u << 0u;
    QTest::newRow("three parts") << QByteArray("1:2:3") << false << 0u << 0u;
    QTest::newRow("empty") << QByteArray() << false << 0u << 0u;
}

void TestDeviceOpeners::deviceNumbers()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<CharDevice> device = ParseDeviceNumber(text);
    QCOMPARE(device.has_value(), valid);
    if (device) {
        QFETCH(unsigned, major);
        QFETCH(unsigned, minor);
        QCOMPARE(*device, (CharDevice{major, minor}));
    }
}

// The system's own /proc: a process holding a pseudo-terminal is found
// with its command line; this process, which holds it too, is not.
void TestDeviceOpeners::realProcessIsFound()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const int own = ::open(QFile::encodeName(terminal).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(own >= 0);

    QProcess holder;
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(StartDeviceHolder(holder, sleep, {QStringLiteral("30")}, terminal, false));
    const std::optional<CharDevice> device = CharDeviceOf(terminal);
    QVERIFY(device);
    const DeviceOpeners openers = FindDeviceOpeners(*device);
    const qint64 pid = holder.processId();
    holder.kill();
    holder.waitForFinished();
    ::close(own);
    ::close(master);

    QCOMPARE(openers.holders.size(), 1);
    QCOMPARE(openers.holders[0].pid, pid);
    QCOMPARE(openers.holders[0].program, QStringLiteral("sleep"));
    QCOMPARE(openers.holders[0].commandLine, sleep + QStringLiteral(" 30"));
}

QTEST_GUILESS_MAIN(TestDeviceOpeners)
#include "tst_deviceopeners.moc"
