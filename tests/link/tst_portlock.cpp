// One reader, one program: while vireo-cli or the window holds the reader's
// port, another program opening the same device -- under another of its
// names, and as root, who passes the port's exclusive mode -- is refused,
// naming the holder, and the holder's command runs on undisturbed. The
// real window offscreen and vireo-cli as a process, against the reader
// simulator.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "fixtures/SettingsFileSamples.h"
#include "sim/ReaderSimulator.h"

#include "CliProcess.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Each request answered this late: a write (every setting and the store)
// holds the port for about five seconds.
constexpr int ReplyDelayMs = 300;

QString busyReasonStart(const QString& program, qint64 pid)
{
    return QStringLiteral("Порт занят другой программой: %1 (PID %2), запущенной командой «")
        .arg(program, QString::number(pid));
}

} // namespace

class TestPortLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cliIsRefusedWhileCliWrites();
    void windowIsRefusedWhileCliWrites();
    void cliIsRefusedWhileWindowChecks();

private:
    // vireo-cli write of the initial settings through the symlink, started
    // and holding the port (its first request has arrived).
    bool startHoldingWrite(QProcess& process);
    void finishHoldingWrite(QProcess& process);

    QTemporaryDir dir;
    std::unique_ptr<ReaderSimulator> sim;
    QString link;   // the symlink the simulator placed
    QString device; // the same device by its own path, /dev/pts/N
    QStringList messages;
};

void TestPortLock::init()
{
    QVERIFY(!qEnvironmentVariableIsEmpty("VIREO_CLI_BIN"));
    QVERIFY(dir.isValid());
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start(dir.filePath(QStringLiteral("reader"))));
    link = sim->portPath();
    device = QFileInfo(link).canonicalFilePath();
    QVERIFY(device.startsWith(QStringLiteral("/dev/pts/")));
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
}

void TestPortLock::cleanup()
{
    SetShowMessageHook({});
    sim.reset();
}

bool TestPortLock::startHoldingWrite(QProcess& process)
{
    const QString config = dir.filePath(QStringLiteral("site.cfg"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(InitialLine) != InitialLine.size())
        return false;
    file.close();
    sim->setReplyDelay(ReplyDelayMs);
    process.start(qEnvironmentVariable("VIREO_CLI_BIN"), {QStringLiteral("write"), QStringLiteral("--config"), config,
                                                          QStringLiteral("--network"), QStringLiteral("0"), link});
    return process.waitForStarted() && sim->waitForReceived("ZFMT", 10000);
}

// The holder ends as though it had been alone on the line.
void TestPortLock::finishHoldingWrite(QProcess& process)
{
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.readAllStandardError(), QByteArray("Успешно записано.\n"));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(sim->storeCount(), 1);
    QCOMPARE(sim->received().count("ZFMT"), 1);
    QVERIFY(!sim->received().contains("ZGET"));
}

// The fleet's case: two runs at one reader, through a symlink and through
// /dev/pts/N.
void TestPortLock::cliIsRefusedWhileCliWrites()
{
    QProcess holder;
    QVERIFY(startHoldingWrite(holder));

    const CliRun second = RunCli({QStringLiteral("read"), device});
    QCOMPARE(second.exitCode, 1);
    const QString err = second.errText();
    QVERIFY2(err.startsWith(QStringLiteral("Ошибка открытия %1\n").arg(device)
                            + busyReasonStart(QStringLiteral("vireo-cli"), holder.processId())),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral(" write --config ")), qPrintable(err));
    QVERIFY2(err.endsWith(QStringLiteral("». Дождитесь её окончания или закройте её и повторите.\n")), qPrintable(err));

    finishHoldingWrite(holder);
}

void TestPortLock::windowIsRefusedWhileCliWrites()
{
    QProcess holder;
    QVERIFY(startHoldingWrite(holder));

    TForm1 form;
    form.ComboBox1->setEditText(device);
    form.Button3->click();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Ошибка открытия %1\n").arg(device)
                                         + busyReasonStart(QStringLiteral("vireo-cli"), holder.processId())),
             qPrintable(messages.first()));

    finishHoldingWrite(holder);
}

// The window's check view holds its port for as long as it is on.
void TestPortLock::cliIsRefusedWhileWindowChecks()
{
    TForm1 form;
    form.ComboBox1->setEditText(link);
    form.Button6->click();
    QVERIFY(messages.isEmpty());

    const CliRun refused = RunCli({QStringLiteral("read"), device});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.errText().startsWith(
                 QStringLiteral("Ошибка открытия %1\n").arg(device)
                 + busyReasonStart(QStringLiteral("tst_portlock"), QCoreApplication::applicationPid())),
             qPrintable(refused.errText()));
    QVERIFY(!sim->received().contains("ZGET"));

    form.Button6->click(); // "OK": the check view lets the port go
    const CliRun read = RunCli({QStringLiteral("read"), device});
    QCOMPARE(read.exitCode, 0);
    QVERIFY(sim->received().contains("ZGET"));
}

QTEST_MAIN(TestPortLock)
#include "tst_portlock.moc"
