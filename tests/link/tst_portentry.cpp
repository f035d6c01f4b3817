// The port list's entries: the port name, then what the system tells about
// the port; the list's rule still gives the port name alone.

#include "link/PortName.h"
#include "link/PortScanEntry.h"

#include <QTest>

// Checks that the entry text built from a PortRecord and the rule that takes the port name back
// out of it agree. The data rows pair a record with its exact entry; entryText compares the text,
// then feeds the entry to PortNameFromEntry. A second test does the same with overlong strings,
// where the text has to be cut. The metatype declaration lets a PortRecord travel through a test
// data column and QFETCH.
Q_DECLARE_METATYPE(PortRecord)

class TestPortEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryText_data();
    void entryText();
    void longTextsKeepTheRuleWhole();
};

void TestPortEntry::entryText_data()
{
    // clang-format off
    QTest::addColumn<PortRecord>("record");
    QTest::addColumn<QString>("entry");

    // Fixes the port and both ids, so the rows built with it differ only in the three texts.
    const auto usb = [](QString description, QString manufacturer, QString serial) {
        return PortRecord{QStringLiteral("/dev/ttyUSB0"), description, manufacturer, serial, 0x0403, 0x6001};
    };
    QTest::newRow("product, ids, serial")
        << usb(QStringLiteral("FT232R USB UART"), {}, QStringLiteral("A50285BI"))
        << QStringLiteral("/dev/ttyUSB0  FT232R USB UART (0403:6001, A50285BI)");
    QTest::newRow("manufacturer adds something")
        << usb(QStringLiteral("USB Serial Port"), QStringLiteral("FTDI"), QStringLiteral("A50285BI"))
        << QStringLiteral("/dev/ttyUSB0  USB Serial Port, FTDI (0403:6001, A50285BI)");
    // The comparison ignores case: "prolific" already occurs in the product text, so no ",
    // prolific" follows it.
    QTest::newRow("manufacturer already said")
        << usb(QStringLiteral("Prolific USB-to-Serial Comm Port"), QStringLiteral("prolific"), {})
        << QStringLiteral("/dev/ttyUSB0  Prolific USB-to-Serial Comm Port (0403:6001)");
    QTest::newRow("manufacturer alone") << usb({}, QStringLiteral("Silicon Labs"), {})
                                        << QStringLiteral("/dev/ttyUSB0  Silicon Labs (0403:6001)");
    QTest::newRow("ids alone") << usb({}, {}, {}) << QStringLiteral("/dev/ttyUSB0  (0403:6001)");
    QTest::newRow("hex ids in lower case, four digits")
        << PortRecord{QStringLiteral("/dev/ttyUSB1"), QStringLiteral("CP2102"), {}, {}, 0x10C4, 0xEA60}
        << QStringLiteral("/dev/ttyUSB1  CP2102 (10c4:ea60)");
    // Without ids the brackets hold the serial alone, with no colon or comma. The serial is text,
    // so 0042 keeps its zeros.
    QTest::newRow("serial without ids")
        << PortRecord{QStringLiteral("/dev/ttyACM0"), QStringLiteral("Vireo"), {}, QStringLiteral("0042"), {}, {}}
        << QStringLiteral("/dev/ttyACM0  Vireo (0042)");
    QTest::newRow("Windows placeholder manufacturer")
        << PortRecord{QStringLiteral("COM1"), QStringLiteral("Communications Port"),
                      QStringLiteral("(Standard port types)"), {}, {}, {}}
        << QStringLiteral("COM1  Communications Port");
    QTest::newRow("nothing known: the name alone")
        << PortRecord{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}, {}} << QStringLiteral("/dev/ttyS0");
    // Each run of blanks and control characters becomes one blank, and a leading run vanishes:
    // "\r\n\t" gives one blank, and so do the two blanks with the escape character before "[2J".
    QTest::newRow("control characters and runs of blanks")
        << PortRecord{QStringLiteral("COM7"), QStringLiteral(" Reader\r\n\tTwo  \x1b[2J"), {}, QStringLiteral("S\n1"),
                      {}, {}}
        << QStringLiteral("COM7  Reader Two [2J (S 1)");
    QTest::newRow("Cyrillic kept") << PortRecord{QStringLiteral("COM3"), QStringLiteral("Считыватель"), {}, {}, {}, {}}
                                   << QStringLiteral("COM3  Считыватель");
    // clang-format on
}

void TestPortEntry::entryText()
{
    QFETCH(PortRecord, record);
    QFETCH(QString, entry);

    QCOMPARE(PortEntryText(record), entry);
    QCOMPARE(PortNameFromEntry(entry), record.port.toLatin1());
}

// USB strings run up to 126 characters each: the entry must still give the
// port name alone, and the ids stay.
void TestPortEntry::longTextsKeepTheRuleWhole()
{
    const QString long126(126, u'x');
    // Each emoji takes two UTF-16 units, so a cut at a fixed length could split one.
    const QString emoji = QString(125, u'y') + QStringLiteral("😀😀");
    for (const PortRecord& record :
         {PortRecord{QStringLiteral("/dev/ttyUSB0"), long126, QString(126, u'm'), QStringLiteral("SER"), 1, 2},
          PortRecord{QStringLiteral("/dev/ttyUSB0"), long126, {}, long126, 1, 2},
          PortRecord{QStringLiteral("/dev/ttyUSB0"), emoji + emoji, {}, {}, {}, {}},
          PortRecord{QStringLiteral("/dev/ttyUSB0"), {}, {}, long126 + long126 + long126, {}, {}}}) {
        const QString entry = PortEntryText(record);
        // PortNameFromEntry removes at most 254 characters after the first blank; whatever a
        // longer description left over would be joined to the port name.
        QVERIFY2(PortDescription(record).size() <= MaxPortDescriptionLength, qPrintable(entry));
        QCOMPARE(PortNameFromEntry(entry), QByteArray("/dev/ttyUSB0"));
        QVERIFY(QStringView(entry).isValidUtf16()); // never cut inside a character
    }
    const PortRecord longProduct{QStringLiteral("/dev/ttyUSB0"), long126, QString(126, u'm'),
                                 QStringLiteral("SER"),          1,       2};
    // The cut falls on the product and manufacturer text, before the brackets, so ids and serial
    // survive. Ids 1 and 2 are padded to 0001:0002.
    QVERIFY(PortEntryText(longProduct).endsWith(QStringLiteral("… (0001:0002, SER)")));
}

QTEST_APPLESS_MAIN(TestPortEntry)
#include "tst_portentry.moc"
