// From the port list's text to the device name.

#include "format/CodePage.h"
#include "link/PortName.h"

#include <QTest>

// Pins down how a device name is cut from a list entry: the first blank and up to 254 characters
// after it are removed, and the rest is returned as code page bytes. Each row gives one entry and
// the exact name expected.
class TestPortName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portNameFromEntry_data();
    void portNameFromEntry();
};

void TestPortName::portNameFromEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("name");

    const QString tail300(300, QLatin1Char('x'));
    QTest::newRow("name and label") << QStringLiteral("COM7 Reader") << QByteArray("COM7");
    QTest::newRow("no blank") << QStringLiteral("/dev/ttyUSB0") << QByteArray("/dev/ttyUSB0");
    QTest::newRow("empty") << QString() << QByteArray();
    // The blank is at index 0, so nothing stands before it and the name is empty.
    QTest::newRow("blank at start") << QStringLiteral(" COM7") << QByteArray();
    QTest::newRow("only the first blank counts") << QStringLiteral("COM7 a b") << QByteArray("COM7");
    QTest::newRow("254 after the blank all go") << QStringLiteral("COM7 ") + tail300.left(254) << QByteArray("COM7");
    // The blank and 254 x's go; "yz" closes up to "COM7".
    QTest::newRow("beyond 254 stays, joined")
        << QStringLiteral("COM7 ") + tail300.left(254) + QStringLiteral("yz") << QByteArray("COM7yz");
    QTest::newRow("tab is no blank") << QStringLiteral("COM7\tx") << QByteArray("COM7\tx");
    QTest::newRow("code page") << QStringLiteral("порт метка") << ToAnsi(QStringLiteral("порт"));
}

void TestPortName::portNameFromEntry()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, name);
    QCOMPARE(PortNameFromEntry(entry), name);
}

QTEST_APPLESS_MAIN(TestPortName)
#include "tst_portname.moc"
