// The port list's model of present and gone ports: the chosen port is
// followed by its adapter, a gone one stays shown, a plug into an empty box
// is chosen; and where Linux says an adapter is plugged.

#include "link/PortList.h"
#include "link/PortName.h"
#include "link/UsbPlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(PortRecord)

class TestPortList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheChosenAdapter_data();
    void followsTheChosenAdapter();
    void plugIntoAnEmptyBoxIsChosen();
    void typedNameFollowsItsPort();
    void goneEntryGoesWhenAnotherIsChosen();
    void goneEntryKeepsTheNameRule();
    void usbPlaceFromSysfs_data();
    void usbPlaceFromSysfs();
};

namespace {

PortRecord usb(const QString& name, const QString& serial, const QString& place = {}, int interfaceNumber = 0,
               quint16 productId = 0x6001)
{
    return PortRecord{name, QStringLiteral("USB UART"), {}, serial, quint16(0x0403), productId, place, interfaceNumber};
}

PortRecord builtIn(const QString& name)
{
    return PortRecord{name, {}, {}, {}, {}, {}};
}

QStringList texts(const QList<PortListEntry>& entries)
{
    QStringList list;
    for (const PortListEntry& entry : entries)
        list << entry.text + (entry.gone ? QStringLiteral(" [gone]") : QString());
    return list;
}

} // namespace

void TestPortList::followsTheChosenAdapter_data()
{
    QTest::addColumn<QList<PortRecord>>("before"); // the first is chosen
    QTest::addColumn<QList<PortRecord>>("away");   // it is unplugged
    QTest::addColumn<QList<PortRecord>>("after");  // plugged again, or another
    QTest::addColumn<QString>("chosen");           // the port chosen after; empty: still gone

    const auto list = [](std::initializer_list<PortRecord> ports) { return QList<PortRecord>(ports); };
    // clang-format off
    QTest::newRow("serial number, under a new name")
        << list({usb("/dev/ttyUSB0", "A1", "1-1")}) << list({})
        << list({usb("/dev/ttyUSB1", "A1", "1-2")}) << "/dev/ttyUSB1";
    QTest::newRow("serial number, another adapter takes the name")
        << list({usb("/dev/ttyUSB0", "A1", "1-1")}) << list({})
        << list({usb("/dev/ttyUSB0", "B2", "1-1")}) << "";
    QTest::newRow("no serial number, the same socket under a new name")
        << list({usb("/dev/ttyUSB0", "", "1-1.2")}) << list({})
        << list({usb("/dev/ttyUSB3", "", "1-1.2")}) << "/dev/ttyUSB3";
    QTest::newRow("no serial number, another socket")
        << list({usb("/dev/ttyUSB0", "", "1-1.2")}) << list({})
        << list({usb("/dev/ttyUSB0", "", "1-1.3")}) << "";
    QTest::newRow("no serial number, another product in the socket")
        << list({usb("/dev/ttyUSB0", "", "1-1.2")}) << list({})
        << list({usb("/dev/ttyUSB0", "", "1-1.2", 0, 0x6015)}) << "";
    // Clones that all say "0001": the clone left behind is not the adapter.
    QTest::newRow("a serial number two adapters share: by the socket")
        << list({usb("/dev/ttyUSB0", "0001", "1-2"), usb("/dev/ttyUSB1", "0001", "1-3")})
        << list({usb("/dev/ttyUSB1", "0001", "1-3")})
        << list({usb("/dev/ttyUSB1", "0001", "1-3"), usb("/dev/ttyUSB2", "0001", "1-2")}) << "/dev/ttyUSB2";
    // An FT2232: two ports, one serial number.
    QTest::newRow("the second port of a two-port device")
        << list({usb("/dev/ttyUSB1", "FT1", "1-4", 1), usb("/dev/ttyUSB0", "FT1", "1-4", 0)}) << list({})
        << list({usb("/dev/ttyUSB2", "FT1", "1-5", 0), usb("/dev/ttyUSB3", "FT1", "1-5", 1)}) << "/dev/ttyUSB3";
    QTest::newRow("no USB: by its name")
        << list({builtIn("/dev/ttyS0")}) << list({}) << list({builtIn("/dev/ttyS0")}) << "/dev/ttyS0";
    QTest::newRow("no USB, another name")
        << list({builtIn("/dev/ttyS0")}) << list({}) << list({builtIn("/dev/ttyS1")}) << "";
    // Windows tells no place: a port without a serial number is known by its name.
    QTest::newRow("USB, neither serial number nor place: by its name")
        << list({usb("COM3", "")}) << list({}) << list({usb("COM3", "")}) << "COM3";
    QTest::newRow("USB, neither serial number nor place, another name")
        << list({usb("COM3", "")}) << list({}) << list({usb("COM7", "")}) << "";
    QTest::newRow("USB, neither, another product under the name")
        << list({usb("COM3", "")}) << list({}) << list({usb("COM3", "", {}, 0, 0x6015)}) << "";
    // clang-format on
}

void TestPortList::followsTheChosenAdapter()
{
    QFETCH(QList<PortRecord>, before);
    QFETCH(QList<PortRecord>, away);
    QFETCH(QList<PortRecord>, after);
    QFETCH(QString, chosen);

    PortList list;
    list.setPorts(before);
    const PortRecord picked = before.first();
    list.setText(PortEntryText(picked));
    QCOMPARE(list.chosenRow(), 0);

    list.setPorts(away);
    QCOMPARE(list.text(), GonePortEntryText(picked));
    QCOMPARE(list.chosenRow(), int(away.size()));
    QCOMPARE(list.entries().size(), away.size() + 1);
    QVERIFY(list.entries().last().gone);
    QVERIFY(list.gonePort().has_value());

    list.setPorts(after);
    if (chosen.isEmpty()) {
        QCOMPARE(list.text(), GonePortEntryText(picked));
        QCOMPARE(list.entries().size(), after.size() + 1);
        return;
    }
    QVERIFY(!list.gonePort());
    QCOMPARE(list.entries().size(), after.size());
    QVERIFY(list.chosenRow() >= 0);
    const PortRecord& now = after.at(list.chosenRow());
    QCOMPARE(now.port, chosen);
    QCOMPARE(list.text(), PortEntryText(now));
}

void TestPortList::plugIntoAnEmptyBoxIsChosen()
{
    PortList list;
    const PortRecord ttyS0 = builtIn("/dev/ttyS0");
    const PortRecord first = usb("/dev/ttyUSB0", "A1");
    const PortRecord second = usb("/dev/ttyUSB1", "B2");

    list.setPorts({ttyS0, first}); // there at start: not plugged
    QCOMPARE(list.text(), QString());
    QCOMPARE(list.chosenRow(), -1);

    list.setPorts({ttyS0});
    list.setPorts({ttyS0, first});
    QCOMPARE(list.text(), PortEntryText(first));
    QCOMPARE(list.chosenRow(), 1);
    list.setPorts({ttyS0, first, second}); // the box holds a port now
    QCOMPARE(list.text(), PortEntryText(first));

    list.setText(QString()); // emptied by the installer
    PortRecord described = second;
    described.description = QStringLiteral("Told later"); // the system tells more: no plug
    list.setPorts({ttyS0, first, described});
    QCOMPARE(list.text(), QString());
    list.setPorts({ttyS0, first, described, usb("/dev/ttyUSB2", "C3"), usb("/dev/ttyUSB3", "D4")});
    QCOMPARE(list.text(), PortEntryText(usb("/dev/ttyUSB2", "C3")));

    list.setText(QStringLiteral("/dev/pts/7")); // typed: kept
    list.setPorts({usb("/dev/ttyUSB9", "E5")});
    QCOMPARE(list.text(), QStringLiteral("/dev/pts/7"));
    QCOMPARE(list.chosenRow(), -1);
    QVERIFY(!list.gonePort());
}

void TestPortList::typedNameFollowsItsPort()
{
    const PortRecord reader = usb("/dev/ttyUSB0", "A1");
    PortList list;
    list.setPorts({});
    // Typed, or given with --port, before the adapter is plugged in.
    list.setText(QStringLiteral("/dev/ttyUSB0"));
    list.setPorts({reader});
    QCOMPARE(list.text(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(list.chosenRow(), -1);

    list.setPorts({});
    QCOMPARE(list.text(), GonePortEntryText(reader));
    QCOMPARE(list.chosenRow(), 0);

    const PortRecord renamed = usb("/dev/ttyUSB1", "A1");
    list.setPorts({renamed});
    QCOMPARE(list.text(), PortEntryText(renamed));
    QCOMPARE(list.chosenRow(), 0);
}

void TestPortList::goneEntryGoesWhenAnotherIsChosen()
{
    const PortRecord reader = usb("/dev/ttyUSB0", "A1");
    const PortRecord other = usb("/dev/ttyUSB1", "B2");
    // The installer picks another port, types a name, or empties the box;
    // then the adapter comes back: the choice is no longer its, but an
    // empty box takes any port plugged in.
    const QList<std::pair<QString, QString>> choices = {{PortEntryText(other), PortEntryText(other)},
                                                        {QStringLiteral("COM9"), QStringLiteral("COM9")},
                                                        {QString(), PortEntryText(reader)}};
    for (const auto& [next, afterReturn] : choices) {
        PortList list;
        list.setPorts({reader, other});
        list.setText(PortEntryText(reader));
        list.setPorts({other});
        QCOMPARE(texts(list.entries()), QStringList({PortEntryText(other), GonePortEntryText(reader) + " [gone]"}));
        list.setText(GonePortEntryText(reader)); // picked again from the list: still the same
        QVERIFY(list.gonePort());

        list.setText(next);
        QVERIFY(!list.gonePort());
        QCOMPARE(texts(list.entries()), QStringList{PortEntryText(other)});
        list.setPorts({other, reader});
        QCOMPARE(list.text(), afterReturn);
    }
}

void TestPortList::goneEntryKeepsTheNameRule()
{
    const PortRecord described = usb("/dev/ttyUSB0", "A50285BI");
    QCOMPARE(GonePortEntryText(described), QStringLiteral("/dev/ttyUSB0  (отключён) USB UART (0403:6001, A50285BI)"));
    QCOMPARE(GonePortEntryText(builtIn("COM3")), QStringLiteral("COM3  (отключён)"));

    PortRecord longOne = usb("/dev/ttyUSB0", QString(100, u's'));
    longOne.description = QString(300, u'd');
    const QString text = GonePortEntryText(longOne);
    QCOMPARE(PortNameTextFromEntry(text), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(text.size() - QStringLiteral("/dev/ttyUSB0").size(), 255);
    QVERIFY(text.contains(QStringLiteral("(отключён) ddd")));
    QVERIFY(text.endsWith(QString(100, u's') + u')'));
}

void TestPortList::usbPlaceFromSysfs_data()
{
    QTest::addColumn<QString>("tty");
    QTest::addColumn<QString>("place"); // empty: none
    QTest::addColumn<int>("interfaceNumber");
    QTest::newRow("USB serial converter") << "ttyUSB0"
                                          << "1-1.2" << 0;
    QTest::newRow("CDC ACM, third interface") << "ttyACM0"
                                              << "3-2" << 2;
    QTest::newRow("built-in port") << "ttyS0"
                                   << "" << 0;
    QTest::newRow("unknown tty") << "ttyUSB7"
                                 << "" << 0;
    QTest::newRow("a name leading out") << "../../devices"
                                        << "" << 0;
}

void TestPortList::usbPlaceFromSysfs()
{
    QFETCH(QString, tty);
    QFETCH(QString, place);
    QFETCH(int, interfaceNumber);

    // The links of Linux's sysfs, as a USB serial converter, a CDC ACM
    // device and a built-in port have them.
    QTemporaryDir sysfs;
    const QString root = sysfs.path();
    const auto device = [&root](const QString& name, const QString& devicePath, const QString& ttyPath) {
        QVERIFY(QDir().mkpath(root + "/devices/" + ttyPath));
        QVERIFY(QDir().mkpath(root + "/class/tty"));
        QVERIFY(QFile::link(root + "/devices/" + ttyPath, root + "/class/tty/" + name));
        QVERIFY(QFile::link(root + "/devices/" + devicePath, root + "/devices/" + ttyPath + "/device"));
    };
    const QString usb1 = "pci0000:00/0000:00:14.0/usb1/1-1/1-1.2/1-1.2:1.0/";
    device("ttyUSB0", usb1 + "ttyUSB0", usb1 + "ttyUSB0/tty/ttyUSB0");
    const QString usb3 = "pci0000:00/0000:00:14.0/usb3/3-2/3-2:1.2/";
    device("ttyACM0", usb3, usb3 + "tty/ttyACM0");
    device("ttyS0", "platform/serial8250", "platform/serial8250/tty/ttyS0");

    const std::optional<UsbPlace> found = UsbPlaceOfTty(root, tty);
    QCOMPARE(found.has_value(), !place.isEmpty());
    if (found) {
        QCOMPARE(found->place, place);
        QCOMPARE(found->interfaceNumber, interfaceNumber);
    }
}

QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
