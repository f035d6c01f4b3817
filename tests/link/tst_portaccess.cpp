// Access to the port on Linux, explained, as the installer meets it: the
// real window offscreen and vireo-cli as a process, against the reader
// simulator, with another program holding the simulator's port -- a
// terminal program with it open in exclusive mode, one that holds Qt's lock
// file, ModemManager -- and with a USB adapter whose port brltty took, laid
// out in a /sys of the test's own.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/DeviceOpeners.h"
#include "link/PortSource.h"
#include "sim/ReaderSimulator.h"

#include "Capabilities.h"
#include "CliProcess.h"
#include "PrivateSysfs.h"
#include "SystemTrees.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Where QSerialPort keeps its lock files: the first of its folders that may
// be read and written.
QString serialPortLockFolder()
{
    for (const char* folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock", "/data/local/tmp"}) {
        const QFileInfo info(QString::fromLatin1(folder));
        if (info.isReadable() && info.isWritable())
            return info.filePath();
    }
    return {};
}

// vireo-cli as an installer who is not root runs it: a port in exclusive
// mode refuses it.
void asInstaller(QProcess& process)
{
    process.setChildProcessModifier([] { DropCapabilityForGood(CAP_SYS_ADMIN); });
}

QString busyMessage(const QString& device, const QString& program, qint64 pid, const QString& commandLine)
{
    return QStringLiteral(
               "Ошибка открытия %1\nПорт занят другой программой: %2 (PID %3), запущенной командой «%4». "
               "Дождитесь её окончания или закройте её и повторите.")
        .arg(device, program, QString::number(pid), commandLine);
}

// The port list as the installer opens it (F4) and closes it (Escape): the
// entries it showed once the window had caught up, "(disabled)" after those
// that cannot be chosen.
QStringList openAndClosePortList(QComboBox* box)
{
    QTest::keyClick(box, Qt::Key_F4);
    QCoreApplication::processEvents();
    QStringList shown;
    for (int row = 0; row < box->count(); ++row) {
        const bool choosable = box->model()->flags(box->model()->index(row, 0)) & Qt::ItemIsEnabled;
        shown << box->itemText(row) + (choosable ? QString() : QStringLiteral(" (disabled)"));
    }
    QTest::keyClick(box->view(), Qt::Key_Escape);
    return shown;
}

// The ports a test lists, looked at again when the list opens.
class ListedPorts : public PortSource
{
public:
    explicit ListedPorts(const QList<PortRecord>& listed) : listed_(listed), ports_(listed) {}
    QList<PortRecord> ports() const override { return ports_; }
    void rescan() override
    {
        if (ports_ == listed_)
            return;
        ports_ = listed_;
        Q_EMIT portsChanged();
    }

private:
    const QList<PortRecord>& listed_;
    QList<PortRecord> ports_;
};

} // namespace

class TestPortAccess : public QObject
{
    Q_OBJECT

public:
    explicit TestPortAccess(const PrivateSysfs& sys) : sys(sys) {}

private Q_SLOTS:
    void init();
    void cleanup();
    void exclusiveHolderIsNamed();
    void holderOfTheLockFileIsNamed();
    void modemManagerGetsItsRule();
    void adapterTakenByBrltty();

private:
    // The window's message for a reader command started on `port`.
    QStringList windowReads(const QString& port);

    const PrivateSysfs& sys;
    QTemporaryDir dir;
    std::unique_ptr<ReaderSimulator> sim;
    QString device; // the simulator's port, /dev/pts/N
    QProcess holder;
    QString lockFile;
    QStringList messages;
};

void TestPortAccess::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    QVERIFY(dir.isValid());
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
    device = QFileInfo(sim->portPath()).canonicalFilePath();
    QVERIFY(device.startsWith(QStringLiteral("/dev/pts/")));
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
}

void TestPortAccess::cleanup()
{
    SetShowMessageHook({});
    holder.kill();
    holder.waitForFinished();
    if (!lockFile.isEmpty())
        QFile::remove(lockFile);
    lockFile.clear();
    sys.clear();
    sim.reset();
}

QStringList TestPortAccess::windowReads(const QString& port)
{
    TForm1 form;
    form.ComboBox1->setEditText(port);
    form.Button3->click();
    return messages;
}

// A terminal program, or a service, with the port open in exclusive mode:
// the installer who is not root is refused, and told which program holds
// the port. Nothing reaches the reader.
void TestPortAccess::exclusiveHolderIsNamed()
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(StartDeviceHolder(holder, sleep, {QStringLiteral("30")}, device, true));
    const QString message = busyMessage(device, QStringLiteral("sleep"), holder.processId(), sleep + " 30");
    {
        const WithoutCapabilities installer({CAP_SYS_ADMIN});
        if (::geteuid() == 0 && !installer.dropped())
            QSKIP("root's powers cannot be dropped here");
        QCOMPARE(windowReads(device), QStringList{message});
    }
    const CliRun cli = RunCli({QStringLiteral("read"), device}, 60000, asInstaller);
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(cli.errText(), message + u'\n');
    QVERIFY(sim->received().isEmpty());
}

// A program that holds QSerialPort's lock file for the port (another Qt
// terminal program): it is named -- not the refused program itself, whose
// own lock on the device stood while it looked.
void TestPortAccess::holderOfTheLockFileIsNamed()
{
    const QString folder = serialPortLockFolder();
    if (folder.isEmpty())
        QSKIP("no lock folder that QSerialPort would use");
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(StartDeviceHolder(holder, sleep, {QStringLiteral("30")}, device, false));
    lockFile = folder + QStringLiteral("/LCK..") + device.mid(5).replace(u'/', u'_');
    QVERIFY(WriteTreeFile(lockFile, QByteArray::number(holder.processId()) + "\nsleep\n"
                                        + QSysInfo::machineHostName().toUtf8() + '\n'));
    const QString message = busyMessage(device, QStringLiteral("sleep"), holder.processId(), sleep + " 30");

    QCOMPARE(windowReads(device), QStringList{message});
    const CliRun cli = RunCli({QStringLiteral("read"), device});
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(cli.errText(), message + u'\n');
    QVERIFY(sim->received().isEmpty());
}

// ModemManager probing the adapter just plugged in: retry in a moment, and
// the udev rule with the adapter's own ids that keeps it away for good.
void TestPortAccess::modemManagerGetsItsRule()
{
    if (!sys.mounted())
        QSKIP(qPrintable(sys.why()));
    const std::optional<CharDevice> number = CharDeviceOf(device);
    QVERIFY(number);
    const QString numberText = QStringLiteral("%1:%2").arg(number->major).arg(number->minor);
    QVERIFY(AddUsbDevice(QStringLiteral("/sys"), QStringLiteral("1-1"), "1a86", "7523", "USB2.0-Serial", "189:4",
                         {{"ch341", "ff", "01", "ttyUSB0", numberText.toLatin1().constData()}}));
    QVERIFY(StartDeviceHolder(holder, SleepNamed(dir.path(), QStringLiteral("ModemManager")), {QStringLiteral("30")},
                              device, true));
    const QString message =
        QStringLiteral(
            "Ошибка открытия %1\n"
            "Порт занят службой ModemManager (PID %2): несколько секунд после подключения она проверяет "
            "каждый новый порт, не модем ли это. Повторите через несколько секунд.\n"
            "Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и подключите адаптер "
            "заново:\n"
            "echo 'ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"' "
            "| sudo tee -a /etc/udev/rules.d/70-vireo-mm-ignore.rules\n"
            "sudo udevadm control --reload-rules")
            .arg(device)
            .arg(holder.processId());
    {
        const WithoutCapabilities installer({CAP_SYS_ADMIN});
        if (::geteuid() == 0 && !installer.dropped())
            QSKIP("root's powers cannot be dropped here");
        QCOMPARE(windowReads(device), QStringList{message});
    }
    const CliRun cli = RunCli({QStringLiteral("read"), device}, 60000, asInstaller);
    QCOMPARE(cli.exitCode, 1);
    QCOMPARE(cli.errText(), message + u'\n');
}

// A CH340 on the bus whose tty brltty took: the port list says so below its
// ports, a port that vanished explains it, and vireo-cli ports tells it on
// standard error, its list unchanged.
void TestPortAccess::adapterTakenByBrltty()
{
    if (!sys.mounted())
        QSKIP(qPrintable(sys.why()));
    // brltty holds the adapter's USB node; a pseudo-terminal stands for it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    QVERIFY(master >= 0);
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    const QString node = QString::fromLocal8Bit(::ptsname(master));
    QVERIFY(StartDeviceHolder(holder, SleepNamed(dir.path(), QStringLiteral("brltty")), {QStringLiteral("30")}, node,
                              false));
    const std::optional<CharDevice> number = CharDeviceOf(node);
    QVERIFY(number);
    QVERIFY(AddUsbDevice(QStringLiteral("/sys"), QStringLiteral("3-2"), "1a86", "7523", "USB2.0-Serial",
                         QStringLiteral("%1:%2").arg(number->major).arg(number->minor).toLatin1(), {{"usbfs"}}));
    const QString pid = QString::number(holder.processId());
    const QString explanation =
        QStringLiteral(
            "USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порта у него нет.\n"
            "Его забрала программа brltty (PID %1): она обслуживает брайлевские дисплеи и приняла "
            "адаптер за такой дисплей.\n"
            "Если брайлевский дисплей не нужен, удалите brltty и подключите адаптер заново:\n"
            "sudo apt remove brltty")
            .arg(pid);
    const QString note = QStringLiteral(
                             "USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порт у него забрала "
                             "программа brltty (PID %1): удалите её (sudo apt remove brltty) и подключите "
                             "адаптер заново. (disabled)")
                             .arg(pid);
    const QString vanished = QStringLiteral("/dev/ttyUSB97");
    const QString message =
        QStringLiteral("Ошибка открытия %1\nПорт не найден: устройство отключено или имя неверно.\n").arg(vanished)
        + explanation;

    {
        QList<PortRecord> ports{PortRecord{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}, {}}};
        TForm1 form(std::make_unique<ListedPorts>(ports));
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QComboBox* box = form.ComboBox1;
        QCOMPARE(openAndClosePortList(box), (QStringList{QStringLiteral("/dev/ttyS0"), note}));
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->currentText(), QString());
        ports.clear();
        QCOMPARE(openAndClosePortList(box),
                 (QStringList{QStringLiteral("Последовательные порты не найдены. (disabled)"), note}));
        QCOMPARE(box->count(), 0);

        box->setEditText(vanished);
        form.Button3->click();
        QCOMPARE(messages, QStringList{message});
    }

    const CliRun ports = RunCli({QStringLiteral("ports")});
    QCOMPARE(ports.exitCode, 0);
    QVERIFY(!ports.outText().contains(QStringLiteral("brltty"))); // the list as it was
    QCOMPARE(ports.errText(), explanation + u'\n');
    const CliRun json = RunCli({QStringLiteral("ports"), QStringLiteral("--json")});
    QCOMPARE(json.exitCode, 0);
    QVERIFY(QJsonDocument::fromJson(json.out).isArray());
    QCOMPARE(json.errText(), explanation + u'\n');
    const CliRun read = RunCli({QStringLiteral("read"), vanished});
    QCOMPARE(read.exitCode, 1);
    QCOMPARE(read.errText(), message + u'\n');
    ::close(master);
}

int main(int argc, char* argv[])
{
    const PrivateSysfs sys; // before any thread
    QApplication app(argc, argv);
    TestPortAccess test(sys);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portaccess.moc"
