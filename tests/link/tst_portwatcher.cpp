// The port watcher follows a folder of ports as it follows /dev: simulated
// readers plugged in and out (links to their pseudo-terminals), a burst
// scanned once; and the system's watcher says in the log how it hears of
// devices.

#include "AdapterFolder.h"
#include "Succeeded.h"
#include "link/LogOutput.h"
#include "sim/ReaderSimulator.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

class TestPortWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsAReaderPluggedInAndOut();
    void aBurstIsScannedOnce();
    void rescanTellsOnlyAChange();
    void systemWatcherSaysHowItHears();
};

void TestPortWatcher::followsAReaderPluggedInAndOut()
{
    AdapterFolder folder;
    folder.describe(QStringLiteral("ttyUSB0"), UsbAdapter(QStringLiteral("VR1")));
    folder.describe(QStringLiteral("ttyUSB1"), UsbAdapter(QStringLiteral("VR1")));
    const std::unique_ptr<PortWatcher> watcher = folder.watcher();
    QVERIFY(watcher);
    QVERIFY(watcher->ports().isEmpty());
    QSignalSpy changed(watcher.get(), &PortSource::portsChanged);

    ReaderSimulator reader;
    QString error;
    for (const QString& name : {QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1")}) {
        QVERIFY_SUCCEEDED(reader.start(folder.path(name)));
        QTRY_COMPARE(watcher->ports().size(), 1);
        QCOMPARE(watcher->ports().first(), folder.scan().first());
        QCOMPARE(watcher->ports().first().port, folder.path(name));
        reader.stop();
        QTRY_VERIFY(watcher->ports().isEmpty());
    }
    QTest::qWait(2 * PortWatcher::SettleMs);
    QCOMPARE(changed.size(), 4); // once for each plug and each pull
}

void TestPortWatcher::aBurstIsScannedOnce()
{
    AdapterFolder folder;
    int scans = 0;
    auto watched = DirectoryEvents::watch(folder.folder());
    QVERIFY(watched.succeeded());
    std::unique_ptr<DeviceEvents> events = std::move(watched).value();
    PortWatcher watcher(std::move(events), [&] {
        ++scans;
        return folder.scan();
    });
    QSignalSpy changed(&watcher, &PortSource::portsChanged);
    // A hub with three adapters plugged in.
    for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB2"})
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder.path(QLatin1String(name))));
    QTRY_COMPARE(watcher.ports().size(), 3);
    QTest::qWait(2 * PortWatcher::SettleMs);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(scans, 2); // at start, and once for the burst
}

void TestPortWatcher::rescanTellsOnlyAChange()
{
    AdapterFolder folder;
    const std::unique_ptr<PortWatcher> watcher = folder.watcher();
    QSignalSpy changed(watcher.get(), &PortSource::portsChanged);
    watcher->rescan();
    QCOMPARE(changed.size(), 0);

    QVERIFY(QFile::link(QStringLiteral("/dev/null"), folder.path(QStringLiteral("ttyACM0"))));
    watcher->rescan(); // the list opens before the system's word has come
    QCOMPARE(changed.size(), 1);
    QCOMPARE(watcher->ports().size(), 1);
    QTest::qWait(2 * PortWatcher::SettleMs); // the word comes: nothing new
    QCOMPARE(changed.size(), 1);
}

namespace {
QStringList portsLog;
}

void TestPortWatcher::systemWatcherSaysHowItHears()
{
    const Result<std::unique_ptr<DirectoryEvents>> missing = DirectoryEvents::watch(QStringLiteral("/no/such/folder"));
    QVERIFY(!missing.succeeded());
    QVERIFY(!missing.failure().message.isEmpty());

    QLoggingCategory::setFilterRules(QStringLiteral("vireo.ports=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            if (QLatin1String(context.category) == QLatin1String("vireo.ports"))
                portsLog << text;
        });
    const std::unique_ptr<PortWatcher> watcher = PortWatcher::system();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    // udev where udevd runs; else, as in containers and CI, inotify on /dev.
    const QString means =
        QFile::exists(QStringLiteral("/run/udev/control")) ? QStringLiteral("udev") : QStringLiteral("inotify on /dev");
    QCOMPARE(watcher->means(), means);
    QVERIFY2(portsLog.contains(QStringLiteral("the port list follows the plug through ") + means),
             qPrintable(portsLog.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "tst_portwatcher.moc"
