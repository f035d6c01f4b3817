// What the installer is told when a port is busy or an adapter has no port,
// from fixtures laid out as /proc, /sys and udev's rule folders are: the
// programs named, ModemManager's rule and brltty's, and commands that do
// what they say when a shell runs them.

#include "link/BusyPortExplanation.h"
#include "link/DeviceHolder.h"
#include "link/MissingPortExplanation.h"
#include "link/UdevAdvice.h"
#include "link/UsbSerialAdapters.h"

#include "Capabilities.h"
#include "SystemTrees.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The process that stands for this one in the fixtures.
constexpr long long FixtureSelf = 500;

// A process of a fixture: whether it holds the device (/dev/null stands for
// the port and for the adapter's node), and whether its descriptors are
// closed to the installer.
struct FixtureProcess
{
    long long pid;
    QByteArray comm;
    QList<QByteArray> arguments;
    bool holds;
    bool hidden = false;
};

enum class TtyInSysfs { Usb, BuiltIn, Unknown };

const QString ModemManagerText =
    QStringLiteral("несколько секунд после подключения она проверяет каждый новый порт, не модем ли это");
const QString UsbRule = QStringLiteral(
    "Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и подключите адаптер заново:\n"
    "echo 'ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"'"
    " | sudo tee -a /etc/udev/rules.d/70-vireo-mm-ignore.rules\n"
    "sudo udevadm control --reload-rules");
const QString Brltty85 = QStringLiteral("/usr/lib/udev/rules.d/85-brltty.rules");

// brltty's rules as its package writes them: a comment line, then a match.
const QByteArray BrlttyRules =
    "# Device: 1A86:7523\n"
    "# Baum [NLS eReader Zoomax (20 cells)]\n"
    "ENV{PRODUCT}==\"1a86/7523/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\", GOTO=\"brltty_usb_run\""
    "\n"
    "ENV{PRODUCT}==\"1403/6001/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"xx\", GOTO=\"brltty_usb_run\""
    "\n"
    "#ENV{PRODUCT}==\"10c4/ea60/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"sk\", GOTO=\"brltty_usb_run\""
    "\n"
    "ENV{PRODUCT}==\"403/6001/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"at\", GOTO=\"brltty_usb_run\""
    "\n";

bool writeProcesses(const QString& proc, const QList<FixtureProcess>& processes)
{
    for (const FixtureProcess& process : processes) {
        if (!AddProcess(proc, process.pid, process.comm, process.arguments,
                        {process.holds ? QStringLiteral("/dev/null") : QStringLiteral("/dev/zero")}))
            return false;
        if (process.hidden
            && !QFile::setPermissions(proc + QStringLiteral("/%1/fd").arg(process.pid), QFileDevice::Permissions()))
            return false;
    }
    return true;
}

bool anyHidden(const QList<FixtureProcess>& processes)
{
    return std::any_of(processes.begin(), processes.end(), [](const FixtureProcess& p) { return p.hidden; });
}

// The installer as he is: root's powers over other users' processes
// dropped when the fixture has hidden ones.
struct Installer
{
    explicit Installer(bool hideOthers)
        : powers(hideOthers ? std::initializer_list<int>{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}
                            : std::initializer_list<int>{})
    {
    }
    bool sees() const { return ::geteuid() != 0 || powers.dropped(); }
    WithoutCapabilities powers;
};

} // namespace

Q_DECLARE_METATYPE(FixtureProcess)
Q_DECLARE_METATYPE(TtyInSysfs)

class TestPortAccessAdvice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void shellWords_data();
    void shellWords();
    void modemManagerRules();
    void brlttyRuleFiles();
    void brlttyRuleCommandsWork();
    void busyPort_data();
    void busyPort();
    void missingPort_data();
    void missingPort();

private:
    QTemporaryDir* fixture = nullptr;
};

void TestPortAccessAdvice::cleanup()
{
    if (!fixture)
        return;
    // A folder closed to its owner would stay behind.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), fixture->path()});
    delete fixture;
    fixture = nullptr;
}

void TestPortAccessAdvice::shellWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("a plain path") << "/dev/ttyUSB0"
                                  << "/dev/ttyUSB0";
    QTest::newRow("blanks") << "/dev/serial/by-id/usb-FTDI_X dev B-if00-port0"
                            << "'/dev/serial/by-id/usb-FTDI_X dev B-if00-port0'";
    QTest::newRow("a single quote") << "/tmp/it's"
                                    << "'/tmp/it'\\''s'";
    QTest::newRow("a command inside") << "/tmp/$(reboot)"
                                      << "'/tmp/$(reboot)'";
    QTest::newRow("empty") << ""
                           << "''";
}

void TestPortAccessAdvice::shellWords()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QCOMPARE(ShellWord(text), word);
    // The shell gives back the text itself.
    QProcess shell;
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + word});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), text);
}

void TestPortAccessAdvice::modemManagerRules()
{
    QCOMPARE(ModemManagerRule(SysfsTty{QStringLiteral("ttyUSB0"), 0x1a86, 0x7523}),
             QStringLiteral("ATTRS{idVendor}==\"1a86\", ATTRS{idProduct}==\"7523\", ENV{ID_MM_DEVICE_IGNORE}=\"1\""));
    QCOMPARE(ModemManagerRule(SysfsTty{QStringLiteral("ttyS0"), {}, {}}),
             QStringLiteral("KERNEL==\"ttyS0\", ENV{ID_MM_DEVICE_IGNORE}=\"1\""));
    QCOMPARE(ModemManagerRule(SysfsTty{QStringLiteral("tty*"), {}, {}}), QString()); // a pattern, not a name
    QCOMPARE(ModemManagerRuleCommands(SysfsTty{QStringLiteral("tty\""), {}, {}}), QString());
}

void TestPortAccessAdvice::brlttyRuleFiles()
{
    QTemporaryDir root;
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("usr/lib/udev/rules.d/85-brltty.rules")), BrlttyRules));
    // The same name in /lib is hidden by the one in /usr/lib.
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("lib/udev/rules.d/85-brltty.rules")),
                          "ENV{PRODUCT}==\"10c4/ea60/*\", GOTO=\"brltty_usb_run\""));
    // Masked in /etc: udev takes nothing of it.
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("usr/lib/udev/rules.d/90-brltty-device.rules")),
                          "ENV{PRODUCT}==\"10c4/ea60/*\", GOTO=\"brltty_usb_run\""));
    QVERIFY(MakeTreeLink(QStringLiteral("/dev/null"),
                         root.filePath(QStringLiteral("etc/udev/rules.d/90-brltty-device.rules"))));
    // Not brltty's.
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("etc/udev/rules.d/99-local.rules")),
                          "ENV{PRODUCT}==\"1a86/7523/*\", MODE=\"0666\""));
    // Changed by hand in /etc already: it hides the packaged one.
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("etc/udev/rules.d/70-brltty.rules")),
                          "ENV{PRODUCT}==\"67b/2303/*\", GOTO=\"brltty_usb_run\""));
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("usr/lib/udev/rules.d/70-brltty.rules")),
                          "ENV{PRODUCT}==\"1a86/7523/*\", GOTO=\"brltty_usb_run\""));

    QCOMPARE(BrlttyRuleFiles(0x1a86, 0x7523, root.path()), QStringList{Brltty85});
    QCOMPARE(BrlttyRuleFiles(0x0403, 0x6001, root.path()), QStringList{Brltty85});
    QCOMPARE(BrlttyRuleFiles(0x10c4, 0xea60, root.path()), QStringList());
    QCOMPARE(BrlttyRuleFiles(0x067b, 0x2303, root.path()), QStringList{"/etc/udev/rules.d/70-brltty.rules"});
    QCOMPARE(BrlttyRuleFiles(0x1a86, 0x7523, root.filePath(QStringLiteral("none"))), QStringList());

    QCOMPARE(BrlttyRuleCommands({Brltty85}, 0x1a86, 0x7523),
             QStringLiteral("sed '/\"1a86\\/7523\\//s/^/#/' /usr/lib/udev/rules.d/85-brltty.rules"
                            " | sudo tee /etc/udev/rules.d/85-brltty.rules > /dev/null\n"
                            "sudo udevadm control --reload-rules"));
    QCOMPARE(BrlttyRuleCommands({"/etc/udev/rules.d/70-brltty.rules"}, 0x067b, 0x2303),
             QStringLiteral("sudo sed -i '/\"67b\\/2303\\//s/^/#/' /etc/udev/rules.d/70-brltty.rules\n"
                            "sudo udevadm control --reload-rules"));
    QCOMPARE(BrlttyRuleCommands({}, 0x1a86, 0x7523), QString());
}

// The command, run by a shell as given (with the fixture's folders and
// without sudo), comments out the adapter's line and nothing else.
void TestPortAccessAdvice::brlttyRuleCommandsWork()
{
    QTemporaryDir root;
    QVERIFY(WriteTreeFile(root.filePath(QStringLiteral("usr/lib/udev/rules.d/85-brltty.rules")), BrlttyRules));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("etc/udev/rules.d"))));
    for (const quint16 vendor : {quint16(0x1a86), quint16(0x0403)}) {
        const quint16 product = vendor == 0x1a86 ? 0x7523 : 0x6001;
        QFile::remove(root.filePath(QStringLiteral("etc/udev/rules.d/85-brltty.rules")));
        QString command =
            BrlttyRuleCommands(BrlttyRuleFiles(vendor, product, root.path()), vendor, product).split(u'\n').first();
        command.replace(QStringLiteral(" /usr/lib/"), QLatin1Char(' ') + root.filePath(QStringLiteral("usr/lib/")));
        command.replace(QStringLiteral("sudo tee /etc/"),
                        QStringLiteral("tee ") + root.filePath(QStringLiteral("etc/")));
        QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}), 0);

        QFile result(root.filePath(QStringLiteral("etc/udev/rules.d/85-brltty.rules")));
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = result.readAll().split('\n');
        const QList<QByteArray> original = BrlttyRules.split('\n');
        QCOMPARE(lines.size(), original.size());
        const QByteArray claimed = vendor == 0x1a86 ? "ENV{PRODUCT}==\"1a86/7523/*\"" : "ENV{PRODUCT}==\"403/6001/*\"";
        for (qsizetype i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], original[i].startsWith(claimed) ? '#' + original[i] : original[i]);
    }
}

void TestPortAccessAdvice::busyPort_data()
{
    QTest::addColumn<QList<FixtureProcess>>("processes");
    QTest::addColumn<long long>("lockHolder");
    QTest::addColumn<TtyInSysfs>("tty");
    QTest::addColumn<QString>("reason");

    const FixtureProcess minicom{4343, "minicom", {"minicom", "-D", "/dev/ttyUSB0"}, true};
    const FixtureProcess cat{5000, "cat", {"cat", "/dev/ttyUSB0"}, true};
    const FixtureProcess bash{300, "bash", {"bash"}, false};
    const FixtureProcess vireo{4242, "vireo-cli", {"vireo-cli", "write", "--config", "a.cfg", "/dev/ttyUSB0"}, false};
    const FixtureProcess modemManager{612, "ModemManager", {"/usr/sbin/ModemManager"}, true};
    const FixtureProcess idleModemManager{612, "ModemManager", {"/usr/sbin/ModemManager"}, false};
    const FixtureProcess hiddenModemManager{612, "ModemManager", {"/usr/sbin/ModemManager"}, true, true};
    const FixtureProcess hiddenGpsd{700, "gpsd", {"/usr/sbin/gpsd"}, true, true};
    const FixtureProcess self{FixtureSelf, "tst_portaccessa", {"tst_portaccessadvice"}, true};
    const QString minicomText = QStringLiteral(
        "Порт занят другой программой: minicom (PID 4343), запущенной командой «minicom -D /dev/ttyUSB0». "
        "Дождитесь её окончания или закройте её и повторите.");

    // clang-format off
    QTest::newRow("one holder")
        << QList<FixtureProcess>{bash, minicom, self, idleModemManager} << 0LL << TtyInSysfs::Usb << minicomText;
    QTest::newRow("several holders")
        << QList<FixtureProcess>{cat, minicom} << 0LL << TtyInSysfs::Usb
        << QStringLiteral("Порт открыт в других программах; дождитесь их окончания или закройте их и повторите:\n"
                          "minicom (PID 4343), команда «minicom -D /dev/ttyUSB0»\n"
                          "cat (PID 5000), команда «cat /dev/ttyUSB0»");
    QTest::newRow("a lock names its holder first")
        << QList<FixtureProcess>{vireo, minicom} << 4242LL << TtyInSysfs::Usb
        << QStringLiteral("Порт занят другой программой: vireo-cli (PID 4242), запущенной командой "
                          "«vireo-cli write --config a.cfg /dev/ttyUSB0». Дождитесь её окончания или закройте её и "
                          "повторите.");
    QTest::newRow("this program's own lock names nobody")
        << QList<FixtureProcess>{self, minicom} << FixtureSelf << TtyInSysfs::Usb << minicomText;
    QTest::newRow("ModemManager")
        << QList<FixtureProcess>{modemManager} << 0LL << TtyInSysfs::Usb
        << "Порт занят службой ModemManager (PID 612): " + ModemManagerText
               + ". Повторите через несколько секунд.\n" + UsbRule;
    QTest::newRow("ModemManager among others")
        << QList<FixtureProcess>{modemManager, minicom} << 0LL << TtyInSysfs::Usb
        << "Порт открыт в других программах; дождитесь их окончания или закройте их и повторите:\n"
           "ModemManager (PID 612), команда «/usr/sbin/ModemManager»\n"
           "minicom (PID 4343), команда «minicom -D /dev/ttyUSB0»\n" + UsbRule;
    QTest::newRow("ModemManager on a built-in port")
        << QList<FixtureProcess>{modemManager} << 0LL << TtyInSysfs::BuiltIn
        << "Порт занят службой ModemManager (PID 612): " + ModemManagerText
               + ". Повторите через несколько секунд.\n"
                 "Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и подключите адаптер заново:\n"
                 "echo 'KERNEL==\"ttyS0\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"'"
                 " | sudo tee -a /etc/udev/rules.d/70-vireo-mm-ignore.rules\n"
                 "sudo udevadm control --reload-rules";
    QTest::newRow("ModemManager on a port unknown to sysfs")
        << QList<FixtureProcess>{modemManager} << 0LL << TtyInSysfs::Unknown
        << "Порт занят службой ModemManager (PID 612): " + ModemManagerText
               + ". Повторите через несколько секунд.";
    QTest::newRow("ModemManager, not to be seen")
        << QList<FixtureProcess>{bash, hiddenModemManager} << 0LL << TtyInSysfs::Usb
        << "Порт занят программой, которую не видно с правами этого пользователя. Возможно, это служба "
           "ModemManager (PID 612): " + ModemManagerText + "; тогда повторите через несколько секунд.\n" + UsbRule;
    QTest::newRow("another user's program")
        << QList<FixtureProcess>{bash, hiddenGpsd} << 0LL << TtyInSysfs::Usb
        << QStringLiteral("Порт занят программой, которую не видно с правами этого пользователя: программой "
                          "другого пользователя или системной службой. Какая это программа, покажет команда "
                          "«sudo fuser -v /dev/null» (из пакета psmisc); закройте её и повторите.");
    QTest::newRow("nobody to be seen")
        << QList<FixtureProcess>{bash, self} << 0LL << TtyInSysfs::Usb
        << QStringLiteral("Порт занят другой программой: закройте её и повторите.");
    // clang-format on
}

void TestPortAccessAdvice::busyPort()
{
    QFETCH(QList<FixtureProcess>, processes);
    QFETCH(long long, lockHolder);
    QFETCH(TtyInSysfs, tty);
    QFETCH(QString, reason);

    fixture = new QTemporaryDir;
    const SystemPaths paths{fixture->filePath(QStringLiteral("proc")), fixture->filePath(QStringLiteral("sys")),
                            fixture->path(), FixtureSelf};
    QVERIFY(writeProcesses(paths.proc, processes));
    const std::optional<FileIdentity> port = FileIdentityOf(QStringLiteral("/dev/null"));
    QVERIFY(port);
    QByteArray locks = "1: POSIX  ADVISORY  WRITE 4343 00:01:5 0 EOF\n"; // another file's
    if (lockHolder != 0)
        locks += QStringLiteral("2: FLOCK  ADVISORY  WRITE %1 %2:%3:%4 0 EOF\n")
                     .arg(lockHolder)
                     .arg(port->major, 2, 16, QLatin1Char('0'))
                     .arg(port->minor, 2, 16, QLatin1Char('0'))
                     .arg(port->inode)
                     .toLatin1();
    QVERIFY(WriteTreeFile(paths.proc + QStringLiteral("/locks"), locks));
    const std::optional<CharDevice> number = CharDeviceOf(QStringLiteral("/dev/null"));
    QVERIFY(number);
    const QString numberText = QStringLiteral("%1:%2").arg(number->major).arg(number->minor);
    if (tty == TtyInSysfs::Usb)
        QVERIFY(AddUsbDevice(paths.sys, QStringLiteral("1-1"), "1a86", "7523", "USB2.0-Serial", "189:4",
                             {{"ch341", "ff", "01", "ttyUSB0", numberText.toLatin1().constData()}}));
    else if (tty == TtyInSysfs::BuiltIn)
        QVERIFY(AddPlatformTty(paths.sys, QStringLiteral("ttyS0"), numberText));

    const Installer installer(anyHidden(processes));
    if (!installer.sees())
        QSKIP("root's powers cannot be dropped here");
    QCOMPARE(BusyPortExplanation(QStringLiteral("/dev/null"), paths), reason);
}

void TestPortAccessAdvice::missingPort_data()
{
    QTest::addColumn<QList<FixtureProcess>>("processes");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("rules"); // a brltty rule file claiming the adapter, if any
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<QString>("note");

    const FixtureProcess brltty{812, "brltty", {"/usr/bin/brltty", "-E"}, true};
    const FixtureProcess brlttyElsewhere{812, "brltty", {"/usr/bin/brltty", "-E"}, false};
    const FixtureProcess avrdude{900, "avrdude", {"avrdude", "-c", "usbasp"}, true};
    const FixtureProcess hiddenBrltty{812, "brltty", {"/usr/bin/brltty", "-E"}, true, true};
    const QString heading = QStringLiteral("USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порта у него нет.\n");
    const QString remove = QStringLiteral(
        "\nЕсли брайлевский дисплей не нужен, удалите brltty и подключите адаптер заново:\nsudo apt remove brltty");
    const QString keepPackaged = QStringLiteral(
        "\nЧтобы оставить brltty, отключите её правило udev для этого адаптера и подключите адаптер заново:\n"
        "sed '/\"1a86\\/7523\\//s/^/#/' /usr/lib/udev/rules.d/85-brltty.rules"
        " | sudo tee /etc/udev/rules.d/85-brltty.rules > /dev/null\n"
        "sudo udevadm control --reload-rules");
    const QString likelyNote = QStringLiteral(
        "USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порта у него нет: вероятно, его забрала программа "
        "brltty; удалите её (sudo apt remove brltty) и подключите адаптер заново.");
    const QString unseenNote = QStringLiteral(
        "USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порт у него занят программой, которая работает с ним "
        "напрямую через USB: закройте её и подключите адаптер заново.");

    // clang-format off
    QTest::newRow("brltty holds it")
        << QList<FixtureProcess>{brltty} << "usbfs" << Brltty85
        << heading + "Его забрала программа brltty (PID 812): она обслуживает брайлевские дисплеи и приняла "
                     "адаптер за такой дисплей." + remove + keepPackaged
        << QStringLiteral("USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порт у него забрала программа "
                          "brltty (PID 812): удалите её (sudo apt remove brltty) и подключите адаптер заново.");
    QTest::newRow("brltty runs, its hold unseen")
        << QList<FixtureProcess>{hiddenBrltty} << "usbfs" << ""
        << heading + "Вероятно, его забрала программа brltty (PID 812): она обслуживает брайлевские дисплеи и "
                     "принимает некоторые адаптеры за такой дисплей." + remove
        << likelyNote;
    QTest::newRow("brltty runs, holding something else")
        << QList<FixtureProcess>{brlttyElsewhere} << "" << ""
        << heading + "Вероятно, его забрала программа brltty (PID 812): она обслуживает брайлевские дисплеи и "
                     "принимает некоторые адаптеры за такой дисплей." + remove
        << likelyNote;
    QTest::newRow("brltty's rule, edited in /etc before")
        << QList<FixtureProcess>{} << "" << "/etc/udev/rules.d/85-brltty.rules"
        << heading + "Вероятно, его забрала программа brltty: она обслуживает брайлевские дисплеи, и её правила "
                     "udev принимают адаптер с этими номерами за такой дисплей." + remove
               + "\nЧтобы оставить brltty, отключите её правило udev для этого адаптера и подключите адаптер "
                 "заново:\nsudo sed -i '/\"1a86\\/7523\\//s/^/#/' /etc/udev/rules.d/85-brltty.rules\n"
                 "sudo udevadm control --reload-rules"
        << likelyNote;
    QTest::newRow("another program holds it")
        << QList<FixtureProcess>{avrdude} << "usbfs" << ""
        << heading + "Его заняла программа avrdude (PID 900), которая работает с ним напрямую через USB: "
                     "закройте её и подключите адаптер заново."
        << QStringLiteral("USB-адаптер USB2.0-Serial (1a86:7523) подключён, но порт у него занят программой "
                          "avrdude (PID 900): закройте её и подключите адаптер заново.");
    QTest::newRow("a program unseen holds it")
        << QList<FixtureProcess>{} << "usbfs" << ""
        << heading + "Его заняла программа, которая работает с ним напрямую через USB (её не видно с правами "
                     "этого пользователя): закройте её и подключите адаптер заново."
        << unseenNote;
    QTest::newRow("no driver")
        << QList<FixtureProcess>{} << "" << ""
        << heading + "Драйвер порта к нему не подключён: подключите адаптер заново; если порт так и не "
                     "появится, причину покажет команда «sudo dmesg»."
        << QStringLiteral("USB-адаптер USB2.0-Serial (1a86:7523) подключён, но драйвер порта к нему не "
                          "подключён: подключите адаптер заново.");
    // clang-format on
}

void TestPortAccessAdvice::missingPort()
{
    QFETCH(QList<FixtureProcess>, processes);
    QFETCH(QString, driver);
    QFETCH(QString, rules);
    QFETCH(QString, explanation);
    QFETCH(QString, note);

    fixture = new QTemporaryDir;
    const SystemPaths paths{fixture->filePath(QStringLiteral("proc")), fixture->filePath(QStringLiteral("sys")),
                            fixture->filePath(QStringLiteral("root")), FixtureSelf};
    QVERIFY(writeProcesses(paths.proc, processes));
    const std::optional<CharDevice> node = CharDeviceOf(QStringLiteral("/dev/null"));
    QVERIFY(node);
    const QByteArray nodeText = QByteArray::number(node->major) + ':' + QByteArray::number(node->minor);
    QVERIFY(AddUsbDevice(paths.sys, QStringLiteral("1-1"), "1a86", "7523", "USB2.0-Serial", nodeText,
                         {{driver.toLatin1().constData()}}));
    // An adapter with its port is never explained.
    QVERIFY(AddUsbDevice(paths.sys, QStringLiteral("1-2"), "0403", "6001", "FT232R USB UART", "189:5",
                         {{"ftdi_sio", "ff", "ff", "ttyUSB0", "188:0"}}));
    if (!rules.isEmpty())
        QVERIFY(WriteTreeFile(paths.root + rules, BrlttyRules));

    const Installer installer(anyHidden(processes));
    if (!installer.sees())
        QSKIP("root's powers cannot be dropped here");
    QCOMPARE(MissingPortExplanation(paths), explanation);
    QCOMPARE(MissingPortNotes(paths), QStringList{note});

    QDir(paths.sys + QStringLiteral("/bus/usb/devices")).removeRecursively();
    QCOMPARE(MissingPortExplanation(paths), QString());
    QCOMPARE(MissingPortNotes(paths), QStringList());
}

QTEST_GUILESS_MAIN(TestPortAccessAdvice)
#include "tst_portaccessadvice.moc"
