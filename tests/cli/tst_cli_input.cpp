// vireo-cli with what a shell user hands it by mistake: odd ports, device
// nodes and FIFOs as files, texts the reader cannot take, signals in the
// middle of a batch, and outputs that fail. Runs the real program against
// simulators on pseudo-terminals; files live in a temporary directory
// (device nodes made there with mknod, never a real file under /dev).
//
// Every refusal of read, write, flash and diff is in one table here: one
// parse checks the single-port and the batch form alike.

#include "Succeeded.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

SettingValues siteSettings()
{
    SettingValues data;
    data.text(Setting::FormatDefault) = "%02X%02X\\r\\n";
    data.text(Setting::ArgumentsDefault) = "b0 b1";
    data.text(Setting::NoCard) = "gone";
    data.setNumber(Setting::Network, 1);
    return data;
}

// A settings file with `text` as the Default format string, raw in the file.
QByteArray fileWithFormat(const QByteArray& text)
{
    return "{\"formats\":[\"" + text + "\",\"\",\"\",\"\",\"\"],\"arguments\":[\"\",\"\",\"\",\"\",\"\"],"
           "\"network\":\"0\"}";
}

// A node for the same device as `path` (or for device `rdev` when given).
bool makeNode(const QString& node, const QString& path, dev_t rdev = 0)
{
    struct stat info = {};
    if (rdev == 0) {
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return false;
        rdev = info.st_rdev;
    }
    return ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, rdev) == 0;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t typeOf(const QString& path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The processes other than this one that hold `device` open.
QStringList holdersOf(const QString& device)
{
    QStringList holders;
    const QString self = QString::number(::getpid());
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        if (pid == self || pid.toInt() == 0)
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() == device)
                holders.append(pid);
        }
    }
    return holders;
}

// The text after `port` on its result line.
QString resultOf(const QString& out, const QString& port)
{
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(port + QLatin1Char(' ')))
            return line.mid(port.size()).trimmed();
    }
    return QStringLiteral("<no line>");
}

} // namespace

class TestCliInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void badInvocationTouchesNoPort_data();
    void badInvocationTouchesNoPort();
    void topOfEachRangeIsAccepted_data();
    void topOfEachRangeIsAccepted();
    void portIsThePathAsGiven();
    void portNameCannotForgeResultLines();
    void signalStopsEveryPort_data();
    void signalStopsEveryPort();
    void closedOutputsDoNotStopAFlash();
    void failedStandardOutputIsReported();
    void fewFileDescriptorsMakePortsWait();

private:
    void startReaders(int count, const QStringList& links = {});
    QString port(int i) const { return sims.at(size_t(i))->portPath(); }
    QString path(const QString& name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::vector<std::unique_ptr<ReaderSimulator>> sims;
    QString config;
    QString image;
    QByteArray payload;
};

void TestCliInput::initTestCase()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
}

void TestCliInput::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    config = path(QStringLiteral("site.cfg"));
    QVERIFY(writeFile(config, SettingsFileBytes(siteSettings())));
    payload = countingPayload(3 * 262);
    image = path(QStringLiteral("reader.rom"));
    QVERIFY(writeFile(image, imageBytes(payload)));
}

void TestCliInput::cleanup()
{
    sims.clear();
    dir.reset();
}

void TestCliInput::startReaders(int count, const QStringList& links)
{
    for (int i = 0; i < count; ++i) {
        auto sim = std::make_unique<ReaderSimulator>();
        QString error;
        QVERIFY_SUCCEEDED(sim->start(links.value(i)));
        sims.push_back(std::move(sim));
    }
}

// Placeholders: $A and $B the two readers' ports, $T the temporary
// directory, $cfg a valid settings file, $rom a valid image. In $T: fifo,
// dir, null (a device node), alias (a symlink to $A), node (a device node
// for $A), stdout (a symlink to /proc/self/fd/1), proc (a symlink to /proc), clash/ (holding a symlink
// to $B named as $A), links/ (holding $A's settings file as a symlink to
// victim.cfg), dangling/ (the same, to a file that is not there), shared/ (a
// folder like /tmp, holding foreign.cfg, nobody's symlink to victim.cfg),
// settings files that are no JSON, lack the network mode or hold what the
// reader cannot take, and an image under one block.
void TestCliInput::badInvocationTouchesNoPort_data()
{
    // clang-format off
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("says");

    // An empty argument is written as ''.
    QTest::newRow("unknown command") << "flush --image $rom $A" << "unknown command 'flush'";
    QTest::newRow("read without a port") << "read" << "Usage";
    QTest::newRow("flash without a port") << "flash --image $rom" << "Usage";
    QTest::newRow("empty port, read") << "read ''" << "a PORT is empty";
    QTest::newRow("empty port, write") << "write --config $cfg ''" << "a PORT is empty";
    QTest::newRow("empty port, flash") << "flash --image $rom ''" << "a PORT is empty";
    QTest::newRow("empty port among others") << "write --config $cfg $A '' $B" << "a PORT is empty";
    QTest::newRow("port twice") << "write --config $cfg $A $B $A" << "given twice";
    QTest::newRow("symlink and its target") << "read -o $T/out $T/alias $A" << "are the same port";
    QTest::newRow("symlink and its target, write") << "write --config $cfg $A $T/alias" << "are the same port";
    QTest::newRow("symlink and its target, diff") << "diff --config $cfg $A $T/alias" << "are the same port";
    QTest::newRow("two nodes of one device") << "flash --image $rom $T/node $B $A" << "are the same port";
    QTest::newRow("several reads without -o") << "read $A $B" << "needs -o DIR";
    QTest::newRow("settings file names clash") << "read -o $T/out $A $T/clash/$nameA" << "would both be saved as";
    QTest::newRow("-o standard output") << "read -o $T/stdout $A" << "/dev or /proc";
    QTest::newRow("-o through a folder that is /proc") << "read -o $T/proc/self/fd/1 $A" << "/dev or /proc";
    QTest::newRow("-o device node") << "read -o $T/null $A" << "a device";
    QTest::newRow("-o FIFO") << "read $A -o $T/fifo" << "a FIFO";
    QTest::newRow("-o in a missing directory") << "read -o $T/none/x.cfg $A" << "does not exist";
    QTest::newRow("-o DIR holding a FIFO") << "read -o $T/batch $A $B" << "a FIFO";
    QTest::newRow("-o DIR holding a link") << "read -o $T/links $A $B" << "a symbolic link";
    QTest::newRow("-o DIR holding a dangling link") << "read -o $T/dangling $A" << "a symbolic link";
    QTest::newRow("-o another user's link in /tmp") << "read -o $T/shared/foreign.cfg $A" << "another user";
    QTest::newRow("no --config") << "write $A $B" << "Usage";
    QTest::newRow("--config missing") << "write --config $T/none.cfg $A" << "File does not exist.";
    QTest::newRow("--config no JSON") << "write --config $T/bad.cfg $A $B" << "bad.cfg: ";
    QTest::newRow("diff: --config no JSON") << "diff --config $T/bad.cfg $A $B" << "bad.cfg: ";
    QTest::newRow("no network mode") << "write --config $T/nonet.cfg $A $B" << "--network";
    QTest::newRow("--network 3") << "write --config $cfg --network 3 $A $B" << "--network";
    QTest::newRow("diff: --network 3") << "diff --config $cfg --network 3 $A" << "--network";
    QTest::newRow("Wiegand outside the list") << "write --config $T/wiegand.cfg $A" << "«Wiegand»";
    QTest::newRow("TAB in a format") << "write --config $T/tab.cfg --verify $A" << "«Строка формата (Mifare)»";
    QTest::newRow("diff: TAB in a format") << "diff --config $T/tab.cfg $A" << "«Строка формата (Mifare)»";
    QTest::newRow("--config FIFO") << "write --config $T/fifo $A" << "a FIFO";
    QTest::newRow("--config directory") << "write --config $T/dir $A $B" << "a directory";
    QTest::newRow("--config device node") << "write --network 0 --config $T/null $A" << "a device";
    QTest::newRow("no --image") << "flash $A" << "Usage";
    QTest::newRow("--image missing") << "flash --image $T/none.rom $A" << "Не удаётся открыть";
    QTest::newRow("image under one block") << "flash --image $T/short.rom $A $B" << "нужно не меньше 266";
    QTest::newRow("--image FIFO: no wait for a writer") << "flash --image $T/fifo $A" << "a FIFO, not a file";
    QTest::newRow("--image device node") << "flash --image $T/null $A $B" << "a device";
    QTest::newRow("NUL written \\u0000") << "write --config $T/nul-escaped.cfg $A" << "нулевой байт";
    QTest::newRow("NUL as a raw byte") << "write --config $T/nul-raw.cfg $A $B" << "нулевой байт";
    // A "?" in place of a character would be sent, and compared, as the setting.
    QTest::newRow("a letter the code page lacks") << "write --config $T/cafe.cfg $A" << "\"no_card\": в кодовой странице считывателя нет символа «é»";
    QTest::newRow("diff: a letter the code page lacks") << "diff --config $T/cafe.cfg $A" << "«é» (U+00E9)";
    // What the window's preview marks as wrong, as the window refuses it.
    QTest::newRow("argument list with an error") << "write --config $T/args.cfg $A $B"
                                                 << "«Аргументы (Default)» содержит ошибку: Error char in arg.";
    QTest::newRow("diff: unknown conversion") << "diff --config $T/conversion.cfg $A"
                                             << "«Строка формата (Default)» содержит ошибку: Error conversion %s.";
    QTest::newRow("byte order outside 0-7") << "write --config $T/order.cfg $A"
                                           << "«Порядок байт» должна состоять из восьми цифр от 0 до 7, а в ней «997_____».";
    // What the file holds that is not taken as it stands, with --strict.
    QTest::newRow("--strict: misspelt key") << "write --strict --config $T/typo.cfg $A $B" << "--strict";
    QTest::newRow("diff --strict: misspelt key") << "diff --strict --config $T/typo.cfg $A" << "\"wwiegand\"";
    QTest::newRow("UTF-8 mark, invalid bytes") << "write --config $T/utf8.cfg $A" << "UTF-8";
    QTest::newRow("UTF-16 mark, lone surrogate") << "write --config $T/utf16.cfg $A" << "UTF-16";
    QTest::newRow("--jobs 0") << "write --jobs 0 --config $cfg $A $B" << "--jobs";
    QTest::newRow("diff: --jobs 0") << "diff --config $cfg --jobs 0 $A $B" << "--jobs";
    QTest::newRow("--jobs over the top") << "read -o $T/out --jobs 1025 $A $B" << "--jobs";
    QTest::newRow("unknown option") << "flash --image $rom --fast $A $B" << "fast";
    // Which of two values was meant cannot be known.
    QTest::newRow("--image twice") << "flash --image $rom --image $T/short.rom $A" << "--image is given more than once";
    QTest::newRow("--config twice") << "write --config $cfg --config $T/tab.cfg $A" << "--config is given more than once";
    QTest::newRow("--network twice") << "write --config $cfg --network 1 --network 2 $A"
                                     << "--network is given more than once";
    QTest::newRow("-o and --output") << "read -o $T/a.cfg --output $T/b.cfg $A" << "-o/--output is given more than once";
    QTest::newRow("--jobs twice") << "diff --config $cfg --jobs 2 --jobs 3 $A $B" << "--jobs is given more than once";
    // clang-format on
}

void TestCliInput::badInvocationTouchesNoPort()
{
    QFETCH(QString, args);
    QFETCH(QString, says);
    const bool root = ::geteuid() == 0;
    if (!root && (args.contains(QStringLiteral("$T/null")) || args.contains(QStringLiteral("$T/node"))))
        QSKIP("device nodes need root (mknod)");
    if (!root && args.contains(QStringLiteral("$T/shared")))
        QSKIP("a link of another user needs root (lchown)");
    startReaders(2);
    QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QVERIFY(QDir().mkpath(path(QStringLiteral("dir"))));
    if (root) {
        QVERIFY(makeNode(path(QStringLiteral("null")), {}, makedev(1, 3)));
        QVERIFY(makeNode(path(QStringLiteral("node")), port(0)));
    }
    QVERIFY(QFile::link(port(0), path(QStringLiteral("alias"))));
    const QString nameA = QFileInfo(port(0)).fileName();
    QVERIFY(QDir().mkpath(path(QStringLiteral("clash"))));
    QVERIFY(QFile::link(port(1), path(QStringLiteral("clash/") + nameA)));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/1"), path(QStringLiteral("stdout"))));
    QVERIFY(QFile::link(QStringLiteral("/proc"), path(QStringLiteral("proc"))));
    const QString victim = path(QStringLiteral("victim.cfg"));
    QVERIFY(writeFile(victim, "victim"));
    const QString settingsFileA = QFileInfo(port(0)).fileName() + QStringLiteral(".cfg");
    QVERIFY(QDir().mkpath(path(QStringLiteral("links"))));
    QVERIFY(QFile::link(victim, path(QStringLiteral("links/")) + settingsFileA));
    QVERIFY(QDir().mkpath(path(QStringLiteral("dangling"))));
    QVERIFY(QFile::link(path(QStringLiteral("made-by-link.cfg")), path(QStringLiteral("dangling/")) + settingsFileA));
    if (root) {
        QVERIFY(QDir().mkpath(path(QStringLiteral("shared"))));
        QCOMPARE(::chmod(QFile::encodeName(path(QStringLiteral("shared"))).constData(), 01777), 0);
        const QByteArray foreign = QFile::encodeName(path(QStringLiteral("shared/foreign.cfg")));
        QVERIFY(QFile::link(victim, QFile::decodeName(foreign)));
        QCOMPARE(::lchown(foreign.constData(), 65534, 65534), 0); // nobody's
    }
    QVERIFY(QDir().mkpath(path(QStringLiteral("batch"))));
    const QString batchFifo = path(QStringLiteral("batch/") + QFileInfo(port(0)).fileName() + QStringLiteral(".cfg"));
    QVERIFY(::mkfifo(QFile::encodeName(batchFifo).constData(), 0600) == 0);
    QVERIFY(writeFile(path(QStringLiteral("nul-escaped.cfg")), fileWithFormat("a\\u0000b")));
    QVERIFY(writeFile(path(QStringLiteral("nul-raw.cfg")), fileWithFormat(QByteArray("a\0b", 3))));
    QVERIFY(writeFile(path(QStringLiteral("utf8.cfg")), "\xEF\xBB\xBF" + fileWithFormat("caf\xE9")));
    QVERIFY(writeFile(path(QStringLiteral("utf16.cfg")),
                      "\xFF\xFE" + QByteArray("{\0\"\0", 4) + QByteArray("\0\xD8", 2) + QByteArray("\"\0}\0", 4)));
    QVERIFY(writeFile(path(QStringLiteral("bad.cfg")), "{\"formats\": ["));
    QVERIFY(writeFile(path(QStringLiteral("typo.cfg")),
                      QByteArray(SettingsFileBytes(siteSettings())).replace("\"wiegand\"", "\"wwiegand\"")));
    QVERIFY(writeFile(path(QStringLiteral("args.cfg")),
                      fileWithFormat("%X").replace("\"arguments\":[\"\"", "\"arguments\":[\"b1 zz\"")));
    QVERIFY(writeFile(path(QStringLiteral("conversion.cfg")), fileWithFormat("%X %s")));
    QVERIFY(
        writeFile(path(QStringLiteral("order.cfg")), fileWithFormat("%X").replace("}", ",\"order\":\"997_____\"}")));
    QVERIFY(writeFile(path(QStringLiteral("cafe.cfg")),
                      fileWithFormat("%X").replace("}", ",\"no_card\":\"Caf\xC3\xA9 \xF0\x9F\x98\x80\"}")));
    SettingValues noNetwork = siteSettings();
    noNetwork.setNumber(Setting::Network, std::nullopt);
    QVERIFY(writeFile(path(QStringLiteral("nonet.cfg")), SettingsFileBytes(noNetwork)));
    SettingValues badWiegand = siteSettings();
    badWiegand.setNumber(Setting::Wiegand, 7);
    QVERIFY(writeFile(path(QStringLiteral("wiegand.cfg")), SettingsFileBytes(badWiegand)));
    SettingValues tabbed = siteSettings();
    tabbed.text(Setting::FormatMifare) = "a\tb";
    QVERIFY(writeFile(path(QStringLiteral("tab.cfg")), SettingsFileBytes(tabbed)));
    QVERIFY(writeFile(path(QStringLiteral("short.rom")), imageBytes(countingPayload(100))));

    QStringList argv;
    for (QString arg : args.split(QLatin1Char(' '))) {
        arg.replace(QStringLiteral("$cfg"), config).replace(QStringLiteral("$rom"), image);
        arg.replace(QStringLiteral("$T"), dir->path());
        arg.replace(QStringLiteral("$nameA"), nameA);
        arg.replace(QStringLiteral("$A"), port(0)).replace(QStringLiteral("$B"), port(1));
        argv.append(arg == QLatin1String("''") ? QString() : arg);
    }

    const CliRun run = RunCli(argv, 30000);

    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errText().contains(says), qPrintable(run.errText()));
    QVERIFY2(run.out.isEmpty(), run.out.constData());
    for (const auto& sim : sims)
        QCOMPARE(sim->received(), QByteArray());
    // Nothing named was replaced or made.
    if (root)
        QCOMPARE(typeOf(path(QStringLiteral("null"))), mode_t(S_IFCHR));
    QCOMPARE(typeOf(path(QStringLiteral("fifo"))), mode_t(S_IFIFO));
    QCOMPARE(typeOf(batchFifo), mode_t(S_IFIFO));
    QCOMPARE(typeOf(path(QStringLiteral("stdout"))), mode_t(S_IFLNK));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out"))));
    QCOMPARE(readAll(victim), QByteArray("victim"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("made-by-link.cfg"))));
}

void TestCliInput::topOfEachRangeIsAccepted_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<int>("status");

    QTest::newRow("write --network 2") << "write --network 2 --config $cfg $A" << 0;
    QTest::newRow("diff --network 2") << "diff --network 2 --config $cfg $A" << 3;
    QTest::newRow("read --jobs 1024") << "read --jobs 1024 -o $T/out $A" << 0;
    QTest::newRow("write --jobs 1024") << "write --jobs 1024 --config $cfg $A" << 0;
    QTest::newRow("flash --jobs 1024") << "flash --jobs 1024 --image $rom $A" << 0;
}

// The largest value of every numeric option is taken, and used.
void TestCliInput::topOfEachRangeIsAccepted()
{
    QFETCH(QString, args);
    QFETCH(int, status);
    startReaders(1);
    QStringList argv = args.split(u' ');
    for (QString& arg : argv)
        arg.replace(QStringLiteral("$cfg"), config)
            .replace(QStringLiteral("$rom"), image)
            .replace(QStringLiteral("$T"), dir->path())
            .replace(QStringLiteral("$A"), port(0));

    const CliRun run = RunCli(argv, 30000);

    QVERIFY2(run.exitCode == status, qPrintable(run.errText()));
    if (args.startsWith(QLatin1String("write --network")))
        QCOMPARE(sims[0]->storedSettings().network, 2);
    if (argv.first() == QLatin1String("diff"))
        QVERIFY2(run.outText().contains(QStringLiteral("ZNET  Сетевой режим: 0 → 2")), qPrintable(run.outText()));
}

void TestCliInput::portIsThePathAsGiven()
{
    // Two readers whose paths differ only after a blank.
    QVERIFY(QDir().mkpath(path(QStringLiteral("by-id"))));
    startReaders(2, {path(QStringLiteral("by-id/usb-X")), path(QStringLiteral("by-id/usb-X dev B"))});

    const CliRun write = RunCli({QStringLiteral("write"), QStringLiteral("--config"), config, port(1)}, 30000);
    QCOMPARE(write.exitCode, 0);
    QCOMPARE(sims[1]->storeCount(), 1);
    QCOMPARE(sims[0]->received(), QByteArray());

    // Relative to the current directory, not to /dev.
    const auto inTemporaryDirectory = [this](QProcess& process) { process.setWorkingDirectory(dir->path()); };
    const CliRun read = RunCli(
        {QStringLiteral("read"), QStringLiteral("by-id/usb-X"), QStringLiteral("-o"), QStringLiteral("read.cfg")},
        30000, inTemporaryDirectory);
    QCOMPARE(read.exitCode, 0);
    QCOMPARE(sims[0]->received(), QByteArray("ZGET\r"));
    QVERIFY(QFileInfo(path(QStringLiteral("read.cfg"))).isFile());

    // A bare name is a device name: usb-X in /dev, which does not exist.
    const CliRun bare = RunCli({QStringLiteral("read"), QStringLiteral("usb-X")}, 30000, inTemporaryDirectory);
    QCOMPARE(bare.exitCode, 1);
    QVERIFY2(bare.errText().startsWith(QStringLiteral("Ошибка открытия usb-X\nПорт не найден")),
             qPrintable(bare.errText()));
    QCOMPARE(sims[0]->received(), QByteArray("ZGET\r"));
}

void TestCliInput::portNameCannotForgeResultLines()
{
    const QString evilDir = path(QStringLiteral("a\nforged  ok\x1b[2K"));
    QVERIFY(QDir().mkpath(evilDir));
    startReaders(2, {evilDir + QStringLiteral("/x")});

    const CliRun run = RunCli({QStringLiteral("write"), QStringLiteral("--config"), config, port(0), port(1)}, 30000);

    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.outText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(path(QStringLiteral("a\\nforged  ok\\x1b[2K/x"))), qPrintable(lines[0]));
    QVERIFY(lines[0].endsWith(QStringLiteral("  ok")));
    QCOMPARE(sims[0]->storeCount(), 1);
}

void TestCliInput::signalStopsEveryPort_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("read, SIGINT") << "read" << SIGINT;
    QTest::newRow("write, SIGTERM") << "write" << SIGTERM;
    QTest::newRow("flash, SIGHUP") << "flash" << SIGHUP;
    QTest::newRow("diff, SIGINT") << "diff" << SIGINT;
}

// Two ports at once (--jobs 2), a third waiting; each reader is slow enough
// that nothing ends by itself before the signal.
void TestCliInput::signalStopsEveryPort()
{
    QFETCH(QString, command);
    QFETCH(int, signalNumber);
    startReaders(3);
    QByteArray firstRequest;
    for (const auto& sim : sims) {
        if (command == QLatin1String("read") || command == QLatin1String("diff")) {
            sim->setSilent(true); // the dump is awaited for 5 s
            firstRequest = "ZGET";
        } else if (command == QLatin1String("write")) {
            sim->setReplyDelay(700); // every setting: over 11 s
            firstRequest = "ZFMT";
        } else {
            sim->setUnacknowledgedFrame(0); // awaited for 2 s
            firstRequest = "PROG";
        }
    }
    QStringList args{command, QStringLiteral("--jobs"), QStringLiteral("2")};
    if (command == QLatin1String("read"))
        args << QStringLiteral("-o") << path(QStringLiteral("out"));
    else if (command == QLatin1String("write") || command == QLatin1String("diff"))
        args << QStringLiteral("--config") << config;
    else
        args << QStringLiteral("--image") << image;
    args << port(0) << port(1) << port(2);

    QProcess process;
    process.start(qEnvironmentVariable("VIREO_CLI_BIN"), args);
    QVERIFY(process.waitForStarted());
    QVERIFY(sims[0]->waitForReceived(firstRequest, 20000));
    QVERIFY(sims[1]->waitForReceived(firstRequest, 20000));
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(20000));

    // Ended at the signal, not at the readers' time-outs.
    QVERIFY2(sinceSignal.elapsed() < (command == QLatin1String("flash") ? 1900 : 4000),
             qPrintable(QString::number(sinceSignal.elapsed())));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signalNumber);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(resultOf(out, port(0)), QStringLiteral("interrupted"));
    QCOMPARE(resultOf(out, port(1)), QStringLiteral("interrupted"));
    QCOMPARE(resultOf(out, port(2)), QStringLiteral("interrupted before it started"));
    QCOMPARE(sims[2]->received(), QByteArray());
    // Nothing survives that holds a reader's port: no process, no thread.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(holdersOf(port(i)).isEmpty(), qPrintable(holdersOf(port(i)).join(u' ')));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out/") + QFileInfo(port(0)).fileName() + QStringLiteral(".cfg"))));
}

// Whoever reads the progress and the results goes away: the transfers still
// run to their end, and the lost results make the exit status 1.
void TestCliInput::closedOutputsDoNotStopAFlash()
{
    startReaders(2);
    const CliRun run = RunCli({QStringLiteral("flash"), QStringLiteral("--image"), image, port(0), port(1)}, 60000,
                              [](QProcess& process) {
                                  process.setChildProcessModifier([] {
                                      // Standard output and error: a pipe nobody reads.
                                      int ends[2];
                                      if (::pipe(ends) == 0) {
                                          ::close(ends[0]);
                                          ::dup2(ends[1], STDOUT_FILENO);
                                          ::dup2(ends[1], STDERR_FILENO);
                                      }
                                  });
                              });

    QCOMPARE(run.exitCode, 1);
    QCOMPARE(sims[0]->bootPayload(), payload);
    QCOMPARE(sims[1]->bootPayload(), payload);
}

void TestCliInput::failedStandardOutputIsReported()
{
    if (::geteuid() != 0)
        QSKIP("device nodes need root (mknod)");
    startReaders(2);
    const QString full = path(QStringLiteral("full"));
    QVERIFY(makeNode(full, {}, makedev(1, 7))); // writes fail with ENOSPC
    const auto toFull = [&full](QProcess& process) { process.setStandardOutputFile(full); };

    const CliRun single = RunCli({QStringLiteral("read"), port(0)}, 30000, toFull);
    QCOMPARE(single.exitCode, 1);
    QVERIFY2(single.errText().contains(QStringLiteral("cannot write the settings to standard output")),
             qPrintable(single.errText()));

    const CliRun batch = RunCli(
        {QStringLiteral("read"), QStringLiteral("-o"), path(QStringLiteral("out")), port(0), port(1)}, 30000, toFull);
    QCOMPARE(batch.exitCode, 1);
    QVERIFY2(batch.errText().contains(QStringLiteral("cannot write the results")), qPrintable(batch.errText()));
}

// With room for only a few ports at once, the others wait: every port
// succeeds and one line says why it took longer.
void TestCliInput::fewFileDescriptorsMakePortsWait()
{
    constexpr int Ports = 6;
    startReaders(Ports);
    QStringList args{QStringLiteral("write"), QStringLiteral("--config"), config};
    for (int i = 0; i < Ports; ++i)
        args << port(i);

    const CliRun run = RunCli(args, 60000, [](QProcess& process) {
        process.setChildProcessModifier([] {
            const rlimit limit{34, 34};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    });

    QCOMPARE(run.exitCode, 0);
    for (int i = 0; i < Ports; ++i) {
        QCOMPARE(resultOf(run.outText(), port(i)), QStringLiteral("ok"));
        QCOMPARE(sims[size_t(i)]->storeCount(), 1);
    }
    QCOMPARE(run.errText().count(QLatin1Char('\n')), 1);
    QVERIFY2(run.errText().contains(QStringLiteral("limit of 34 open files")), qPrintable(run.errText()));
}

QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cli_input.moc"
