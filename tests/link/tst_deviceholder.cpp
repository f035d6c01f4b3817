// Who holds a port: the locks table and the process files read from a
// fixture folder laid out as /proc is, and the refusal's text.

#include "link/DeviceHolder.h"
#include "link/OpenFailureReason.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/file.h>
#include <unistd.h>

namespace {

// A command line as /proc/PID/cmdline holds it: each argument ends in a 0.
QByteArray cmdline(std::initializer_list<const char*> arguments)
{
    QByteArray bytes;
    for (const char* argument : arguments)
        bytes += QByteArray(argument) + '\0';
    return bytes;
}

} // namespace

class TestDeviceHolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holderFromTheLocksTable_data();
    void holderFromTheLocksTable();
    void refusalNamesTheHolder_data();
    void refusalNamesTheHolder();
    void realLockIsFound();

private:
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

void TestDeviceHolder::holderFromTheLocksTable_data()
{
    // clang-format off
    // The port's file is inode 5 on the file system `fs` (major:minor in
    // hex, as the table writes them); "FS" in `locks` stands for it.
    QTest::addColumn<QByteArray>("fs");
    QTest::addColumn<QByteArray>("locks");
    QTest::addColumn<bool>("held");
    QTest::addColumn<long long>("pid");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("commandLine");

    const QByteArray devpts = "00:1b";
    const QByteArray others = "1: POSIX  ADVISORY  WRITE 900 08:02:5 0 EOF\n" // same inode, other file system
                              "2: FLOCK  ADVISORY  WRITE 901 FS:55 0 EOF\n";  // same file system, other inode
    const QString cli = "/usr/bin/vireo-cli write --config /srv/site\\ncfg /dev/ttyUSB0";

    QTest::newRow("a flock on the port")
        << devpts << others + "3: FLOCK  ADVISORY  WRITE 4242 FS:5 0 EOF\n"
        << true << 4242LL << "vireo-cli" << cli;
    QTest::newRow("a waiter holds nothing")
        << devpts << QByteArray("1: FLOCK  ADVISORY  WRITE 4242 FS:5 0 EOF\n"
                                "1: -> FLOCK  ADVISORY  WRITE 4343 FS:5 0 EOF\n")
        << true << 4242LL << "vireo-cli" << cli;
    QTest::newRow("a flock counts before a POSIX lock")
        << devpts << QByteArray("1: POSIX  ADVISORY  WRITE 4343 FS:5 0 EOF\n"
                                "2: FLOCK  ADVISORY  WRITE 4242 FS:5 0 EOF\n")
        << true << 4242LL << "vireo-cli" << cli;
    QTest::newRow("only a POSIX lock")
        << devpts << QByteArray("1: POSIX  ADVISORY  WRITE 4343 FS:5 0 EOF\n")
        << true << 4343LL << "minicom" << "minicom -D /dev/ttyUSB0";
    QTest::newRow("file system numbers in hex")
        << QByteArray("103:0a") << QByteArray("1: FLOCK  ADVISORY  WRITE 4343 FS:5 0 EOF\n")
        << true << 4343LL << "minicom" << "minicom -D /dev/ttyUSB0";
    QTest::newRow("the holder has gone")
        << devpts << QByteArray("1: FLOCK  ADVISORY  WRITE 77 FS:5 0 EOF\n")
        << true << 77LL << "" << "";
    QTest::newRow("a holder out of sight")
        << devpts << QByteArray("1: FLOCK  ADVISORY  WRITE -1 FS:5 0 EOF\n")
        << true << 0LL << "" << "";
    QTest::newRow("a process without a command line")
        << devpts << QByteArray("1: FLOCK  ADVISORY  WRITE 5000 FS:5 0 EOF\n")
        << true << 5000LL << "kworker" << "";
    QTest::newRow("no lock on the port")
        << devpts << others + "garbage\n\n4: FLOCK\n"
        << false << 0LL << "" << "";
    QTest::newRow("no locks table")
        << devpts << QByteArray()
        << false << 0LL << "" << "";
    // clang-format on
}

// The table's holder of the port, named as /proc names it; the others (a
// waiter, another file, a lock of another kind) are not taken for it.
void TestDeviceHolder::holderFromTheLocksTable()
{
    QFETCH(QByteArray, fs);
    QFETCH(QByteArray, locks);
    QFETCH(bool, held);
    QFETCH(long long, pid);
    QFETCH(QString, program);
    QFETCH(QString, commandLine);

    QTemporaryDir proc;
    QVERIFY(proc.isValid());
    if (!locks.isEmpty())
        writeFile(proc.filePath(QStringLiteral("locks")), locks.replace("FS", fs));
    writeFile(proc.filePath(QStringLiteral("4242/comm")), "vireo-cli\n");
    writeFile(proc.filePath(QStringLiteral("4242/cmdline")),
              cmdline({"/usr/bin/vireo-cli", "write", "--config", "/srv/site\ncfg", "/dev/ttyUSB0"}));
    writeFile(proc.filePath(QStringLiteral("4343/comm")), "minicom\n");
    writeFile(proc.filePath(QStringLiteral("4343/cmdline")), cmdline({"minicom", "-D", "/dev/ttyUSB0"}));
    writeFile(proc.filePath(QStringLiteral("5000/comm")), "kworker\n");
    writeFile(proc.filePath(QStringLiteral("5000/cmdline")), QByteArray());

    const FileIdentity port{fs.split(':')[0].toUInt(nullptr, 16), fs.split(':')[1].toUInt(nullptr, 16), 5};
    const std::optional<DeviceHolder> holder = LockHolder(port, proc.path());
    QCOMPARE(holder.has_value(), held);
    if (!holder)
        return;
    QCOMPARE(holder->pid, pid);
    QCOMPARE(holder->program, program);
    QCOMPARE(holder->commandLine, commandLine);
}

void TestDeviceHolder::refusalNamesTheHolder_data()
{
    // clang-format off
    QTest::addColumn<long long>("pid");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("reason");

    QTest::newRow("program and command line")
        << 4242LL << "vireo-cli" << "vireo-cli write --config a.cfg /dev/ttyUSB0"
        << "Порт занят другой программой: vireo-cli (PID 4242), запущенной командой "
           "«vireo-cli write --config a.cfg /dev/ttyUSB0». Дождитесь её окончания или закройте её и повторите.";
    QTest::newRow("program only")
        << 4242LL << "kworker" << ""
        << "Порт занят другой программой: kworker (PID 4242). Дождитесь её окончания или закройте её и повторите.";
    QTest::newRow("process number only")
        << 77LL << "" << ""
        << "Порт занят другой программой (PID 77). Дождитесь её окончания или закройте её и повторите.";
    QTest::newRow("%1 in a command line stays as it is")
        << 4242LL << "sh" << "sh -c %1 %2"
        << "Порт занят другой программой: sh (PID 4242), запущенной командой «sh -c %1 %2». "
           "Дождитесь её окончания или закройте её и повторите.";
    QTest::newRow("holder out of sight")
        << 0LL << "" << ""
        << "Порт занят другой программой: закройте её и повторите.";
    // clang-format on
}

void TestDeviceHolder::refusalNamesTheHolder()
{
    QFETCH(long long, pid);
    QFETCH(QString, program);
    QFETCH(QString, commandLine);
    QFETCH(QString, reason);
    QCOMPARE(PortBusyReason(DeviceHolder{pid, program, commandLine}), reason);
    QCOMPARE(PortBusyReason(std::nullopt), QStringLiteral("Порт занят другой программой: закройте её и повторите."));
}

// The system's own table: a lock this process takes on a file is found by
// the file's path, under its every name.
void TestDeviceHolder::realLockIsFound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device"));
    writeFile(path, "x");
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(path, link));
    QVERIFY(!DeviceLockHolder(path));

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::optional<DeviceHolder> holder = DeviceLockHolder(link);
    ::close(fd);
    QVERIFY(holder);
    QCOMPARE(holder->pid, static_cast<long long>(::getpid()));
    QCOMPARE(holder->program, QStringLiteral("tst_deviceholde")); // the system keeps 15 characters
    QVERIFY2(holder->commandLine.contains(QStringLiteral("tst_deviceholder")), qPrintable(holder->commandLine));
    QVERIFY(!DeviceLockHolder(path));
}

QTEST_GUILESS_MAIN(TestDeviceHolder)
#include "tst_deviceholder.moc"
