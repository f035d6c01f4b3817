// The USB serial adapters plugged in, with or without their port, read from
// a fixture laid out as /sys is: devices under devices/, linked from
// bus/usb/devices with their interfaces, ttys linked from dev/char.

#include "link/UsbSerialAdapters.h"

#include "SystemTrees.h"

#include <QTemporaryDir>
#include <QTest>

class TestUsbSerialAdapters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void adaptersWithAndWithoutPorts();
    void ttyByDeviceNumber();
    void adapterNames_data();
    void adapterNames();

private:
    QTemporaryDir dir;
    QString sys;
};

void TestUsbSerialAdapters::initTestCase()
{
    QVERIFY(dir.isValid());
    sys = dir.filePath(QStringLiteral("sys"));
    // clang-format off
    // A CH340 that brltty claimed through its node: the interface's driver is
    // usbfs, and the tty is gone.
    QVERIFY(AddUsbDevice(sys, "1-1", "1a86", "7523", "USB2.0-Serial", "189:4", {{"usbfs"}}));
    // An FTDI adapter with its port.
    QVERIFY(AddUsbDevice(sys, "1-2", "0403", "6001", "FT232R USB UART", "189:5",
                         {{"ftdi_sio", "ff", "ff", "ttyUSB0", "188:0"}}));
    // A board with a CDC ACM port: control and data interfaces.
    QVERIFY(AddUsbDevice(sys, "1-3", "2341", "0043", "Arduino Uno", "189:6",
                         {{"cdc_acm", "02", "02", "ttyACM0", "166:0"}, {"cdc_acm", "0a", "00"}}));
    // A mouse: no serial adapter.
    QVERIFY(AddUsbDevice(sys, "1-4", "046d", "c077", "USB Optical Mouse", "189:7", {{"usbhid", "03", "01"}}));
    // Behind a hub, a CP2102 that no driver took.
    QVERIFY(AddUsbDevice(sys, "1-5.2", "10c4", "ea60", "", "", {{""}}));
    // An unknown CDC ACM device without its port.
    QVERIFY(AddUsbDevice(sys, "2-1", "1234", "5678", "Modem", "189:130", {{"", "02", "02"}, {"", "0a", "00"}}));
    // Ids the kernel never writes.
    QVERIFY(AddUsbDevice(sys, "2-2", "1a8", "7523", "", "", {{""}}));
    // clang-format on
    QVERIFY(MakeRelativeLink(sys + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1"),
                             sys + QStringLiteral("/bus/usb/devices/usb1"))); // the root hub
    QVERIFY(WriteTreeFile(sys + QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/idVendor"), "1d6b\n"));
    QVERIFY(AddPlatformTty(sys, QStringLiteral("ttyS0"), QStringLiteral("4:64")));
}

void TestUsbSerialAdapters::adaptersWithAndWithoutPorts()
{
    const QList<UsbSerialAdapter> adapters = ScanUsbSerialAdapters(sys);
    QStringList found;
    for (const UsbSerialAdapter& adapter : adapters)
        found << adapter.busPath;
    QCOMPARE(found, (QStringList{"1-1", "1-2", "1-3", "1-5.2", "2-1"}));

    const UsbSerialAdapter& ch340 = adapters[0];
    QCOMPARE(ch340.vendorId, 0x1a86);
    QCOMPARE(ch340.productId, 0x7523);
    QCOMPARE(ch340.chip, QStringLiteral("CH340"));
    QCOMPARE(ch340.product, QStringLiteral("USB2.0-Serial"));
    QCOMPARE(ch340.ports, QStringList());
    QCOMPARE(ch340.interfaceDrivers, QStringList{"usbfs"});
    QCOMPARE(ch340.node, (CharDevice{189, 4}));

    QCOMPARE(adapters[1].ports, QStringList{"ttyUSB0"});
    QCOMPARE(adapters[1].interfaceDrivers, QStringList{"ftdi_sio"});
    QCOMPARE(adapters[2].ports, QStringList{"ttyACM0"});
    QCOMPARE(adapters[2].chip, QString());
    QCOMPARE(adapters[3].interfaceDrivers, QStringList{""});
    QCOMPARE(adapters[3].product, QString());
    QVERIFY(!adapters[3].node);

    QStringList without;
    for (const UsbSerialAdapter& adapter : AdaptersWithoutPort(adapters))
        without << adapter.busPath;
    QCOMPARE(without, (QStringList{"1-1", "1-5.2", "2-1"}));

    QVERIFY(ScanUsbSerialAdapters(dir.filePath(QStringLiteral("no-sys"))).isEmpty());
}

// The tty behind a device number, and the USB device above it.
void TestUsbSerialAdapters::ttyByDeviceNumber()
{
    const std::optional<SysfsTty> usb = SysfsTtyOf(CharDevice{188, 0}, sys);
    QVERIFY(usb);
    QCOMPARE(usb->name, QStringLiteral("ttyUSB0"));
    QCOMPARE(usb->vendorId, quint16(0x0403));
    QCOMPARE(usb->productId, quint16(0x6001));

    const std::optional<SysfsTty> acm = SysfsTtyOf(CharDevice{166, 0}, sys);
    QVERIFY(acm);
    QCOMPARE(acm->name, QStringLiteral("ttyACM0"));
    QCOMPARE(acm->vendorId, quint16(0x2341));

    const std::optional<SysfsTty> builtIn = SysfsTtyOf(CharDevice{4, 64}, sys);
    QVERIFY(builtIn);
    QCOMPARE(builtIn->name, QStringLiteral("ttyS0"));
    QVERIFY(!builtIn->vendorId && !builtIn->productId);

    QVERIFY(!SysfsTtyOf(CharDevice{136, 3}, sys)); // a pseudo-terminal: not in sysfs
}

void TestUsbSerialAdapters::adapterNames_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("name");
    QTest::newRow("its own product") << "FT232R USB UART"
                                     << "FT232"
                                     << "FT232R USB UART (0403:6001)";
    QTest::newRow("the chip") << ""
                              << "FT232"
                              << "FT232 (0403:6001)";
    QTest::newRow("the ids alone") << ""
                                   << ""
                                   << "0403:6001";
}

void TestUsbSerialAdapters::adapterNames()
{
    QFETCH(QString, product);
    QFETCH(QString, chip);
    QFETCH(QString, name);
    UsbSerialAdapter adapter;
    adapter.vendorId = 0x0403;
    adapter.productId = 0x6001;
    adapter.product = product;
    adapter.chip = chip;
    QCOMPARE(UsbAdapterName(adapter), name);
}

QTEST_GUILESS_MAIN(TestUsbSerialAdapters)
#include "tst_usbserialadapters.moc"
