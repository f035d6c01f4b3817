// The reader's command set as bytes: requests, their acknowledgements, the
// values that cannot be sent, and the cutting of the settings dump.

#include "fixtures/SettingFixtures.h"
#include "settings/CommandSet.h"

#include <QTest>

#include <algorithm>

class TestCommandSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textRequests_data();
    void textRequests();
    void numberRequests_data();
    void numberRequests();
    void fixedRequests();
    void requestKindMustMatchSetting();
    void textValueProblems_data();
    void textValueProblems();
    void numberValueProblems_data();
    void numberValueProblems();
    void cutDump_data();
    void cutDump();
    void gapsAreNamed();
    void versionItem();
    void dumpTextIsCutAt256Characters();
};

void TestCommandSet::textRequests_data()
{
    // clang-format off
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("awaited");

    QTest::newRow("default format, escapes as typed")
        << Setting::FormatDefault << QByteArray("%02X %02X\\r\\n") << QByteArray("ZFMT%02X %02X\\r\\n\r")
        << QByteArray("ZFMT0\r\n");
    QTest::newRow("empty text: mnemonic and CR") << Setting::FormatEmMarine << QByteArray() << QByteArray("ZFME\r")
                                                 << QByteArray("ZFME0\r\n");
    QTest::newRow("percent goes out unchanged")
        << Setting::ArgumentsICode << QByteArray("100%s%d") << QByteArray("ZARI100%s%d\r") << QByteArray("ZARI0\r\n");
    QTest::newRow("8-bit text byte for byte")
        << Setting::NoCard << QByteArray("\xCD\xE5\xF2") << QByteArray("ZNOC\xCD\xE5\xF2\r") << QByteArray("ZNOC0\r\n");
    QTest::newRow("byte order with an empty position")
        << Setting::ByteOrder << QByteArray("0123_567") << QByteArray("ZBOR0123_567\r") << QByteArray("ZBOR0\r\n");
    QTest::newRow("250 bytes fill the buffer")
        << Setting::ArgumentsHid << QByteArray(250, 'b') << "ZARH" + QByteArray(250, 'b') + '\r'
        << QByteArray("ZARH0\r\n");
    // clang-format on
}

void TestCommandSet::textRequests()
{
    QFETCH(Setting, setting);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, awaited);

    const std::optional<ReaderRequest> request = TextRequest(setting, text);
    QVERIFY(request);
    QCOMPARE(request->bytes, bytes);
    QVERIFY(request->bytes.size() <= MaxRequestLength);
    QCOMPARE(request->awaited, awaited);
    QCOMPARE(request->waitMs, 1000);
}

void TestCommandSet::numberRequests_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Wiegand 26") << Setting::Wiegand << 26 << QByteArray("ZWGD26\r\n");
    QTest::newRow("compat off") << Setting::Compat << 0 << QByteArray("ZDIR0\r\n");
    QTest::newRow("repeat on") << Setting::Repeat << 1 << QByteArray("ZRPT1\r\n");
    QTest::newRow("network with polling") << Setting::Network << 2 << QByteArray("ZNET2\r\n");
    QTest::newRow("negative number has its sign") << Setting::Network << -1 << QByteArray("ZNET-1\r\n");
}

void TestCommandSet::numberRequests()
{
    QFETCH(Setting, setting);
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);

    const std::optional<ReaderRequest> request = NumberRequest(setting, value);
    QVERIFY(request);
    QCOMPARE(request->bytes, bytes);
    QCOMPARE(request->awaited, bytes); // acknowledged by its own bytes
    QCOMPARE(request->waitMs, 1000);
}

void TestCommandSet::fixedRequests()
{
    QCOMPARE(DumpRequest().bytes, QByteArray("ZGET\r"));
    QCOMPARE(DumpRequest().awaited, QByteArray("\r"));
    QCOMPARE(DumpRequest().waitMs, 5000);
    QCOMPARE(StoreRequest().bytes, QByteArray("ZSAV\r"));
    QCOMPARE(StoreRequest().awaited, QByteArray("ZSAV0\r\n"));
    QCOMPARE(StoreRequest().waitMs, 1000);
    QCOMPARE(BootRequest(), QByteArray::fromHex("52504F47C00D"));
}

void TestCommandSet::requestKindMustMatchSetting()
{
    QVERIFY(!TextRequest(Setting::Wiegand, "26"));
    QVERIFY(!NumberRequest(Setting::ByteOrder, 1));
    QVERIFY(!TextRequest(Setting::FormatMifare, QByteArray(MaxTextValueLength + 1, 'x')));
}

void TestCommandSet::textValueProblems_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem"); // empty: the text can be sent

    QTest::newRow("250 bytes") << Setting::FormatMifare << QByteArray(250, 'x') << QString();
    QTest::newRow("251 bytes") << Setting::FormatMifare << QByteArray(251, 'x')
                               << QStringLiteral("Настройка «Строка формата (Mifare)» длиннее 250 байт.");
    QTest::newRow("TAB") << Setting::ArgumentsEmMarine << QByteArray("b0\tb1")
                         << QStringLiteral("Настройка «Аргументы (Em Marine)» содержит табуляцию или перевод строки.");
    QTest::newRow("CR") << Setting::NoCard << QByteArray("No Card\r")
                        << QStringLiteral("Настройка «Карта убрана» содержит табуляцию или перевод строки.");
    QTest::newRow("LF") << Setting::ByteOrder << QByteArray("0123\n567")
                        << QStringLiteral("Настройка «Порядок байт» содержит табуляцию или перевод строки.");
    QTest::newRow("typed escapes are fine") << Setting::FormatDefault << QByteArray("\\t\\r\\n") << QString();
}

void TestCommandSet::textValueProblems()
{
    QFETCH(Setting, setting);
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    QCOMPARE(TextValueProblem(setting, text), problem);
}

void TestCommandSet::numberValueProblems_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("sendable");

    QTest::newRow("Wiegand first") << Setting::Wiegand << 0 << true;
    QTest::newRow("Wiegand last") << Setting::Wiegand << 6 << true;
    QTest::newRow("Wiegand none") << Setting::Wiegand << -1 << false;
    QTest::newRow("Wiegand past the list") << Setting::Wiegand << 7 << false;
    QTest::newRow("network 2") << Setting::Network << 2 << true;
    QTest::newRow("network none") << Setting::Network << -1 << false;
    QTest::newRow("network 3") << Setting::Network << 3 << false;
    QTest::newRow("repeat 1") << Setting::Repeat << 1 << true;
    QTest::newRow("compat 2") << Setting::Compat << 2 << false;
}

void TestCommandSet::numberValueProblems()
{
    QFETCH(Setting, setting);
    QFETCH(int, value);
    QFETCH(bool, sendable);
    const QString problem = NumberValueProblem(setting, value);
    QCOMPARE(problem.isEmpty(), sendable);
    if (!sendable)
        QVERIFY2(problem.contains(SettingName(setting)), qPrintable(problem));
}

namespace {

// A dump's values as "MNEM=value" lines, for comparing against a table.
QStringList describe(const QList<DumpValue>& values)
{
    QStringList lines;
    for (const DumpValue& v : values) {
        const QString mnemonic = QString::fromLatin1(Mnemonic(v.setting));
        lines << mnemonic + QLatin1Char('=') + (IsTextSetting(v.setting) ? v.text : QString::number(v.number));
    }
    return lines;
}

} // namespace

// Out-of-range values as "MNEM=sent" lines.
static QStringList describe(const QList<DumpFault>& faults)
{
    QStringList lines;
    for (const DumpFault& fault : faults)
        lines << QString::fromLatin1(Mnemonic(fault.setting)) + QLatin1Char('=') + fault.sent;
    return lines;
}

void TestCommandSet::cutDump_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("outOfRange");
    QTest::addColumn<QStringList>("unknown");

    QTest::newRow("a reader's whole dump")
        << QByteArray("ZVER1.0\tZFMT%02X\\r\\n\tZARGb0 b1\tZFME\tZAREb2\tZFMMm\tZARMb3\tZFMHh\tZARHb4\tZFMIi\tZARIb5"
                      "\tZNOCNo Card\\r\\n\tZBOR01234567\tZWGD37\tZDIR1\tZRPT0\tZNET2\r\n")
        << QStringList{"ZFMT=%02X\\r\\n", "ZARG=b0 b1", "ZFME=", "ZARE=b2", "ZFMM=m", "ZARM=b3", "ZFMH=h",
                       "ZARH=b4", "ZFMI=i", "ZARI=b5", "ZNOC=No Card\\r\\n", "ZBOR=01234567", "ZWGD=2",
                       "ZDIR=1", "ZRPT=0", "ZNET=2"}
        << QStringList{} << QStringList{};
    QTest::newRow("line end is no part of the last text")
        << QByteArray("ZVER1\tZNOCabc\r\n") << QStringList{"ZNOC=abc"} << QStringList{} << QStringList{};
    QTest::newRow("nothing after the first CR counts")
        << QByteArray("ZFMTa\r\nZRPT1\tZNET2") << QStringList{"ZFMT=a"} << QStringList{} << QStringList{};
    QTest::newRow("a prefix counts only at the start of an item")
        << QByteArray("ZFMTx ZNET2 ZWGD58\t ZRPT1\r") << QStringList{"ZFMT=x ZNET2 ZWGD58"} << QStringList{}
        << QStringList{" ZRPT1"};
    QTest::newRow("blanks stay in a text")
        << QByteArray("ZARG b0 \r") << QStringList{"ZARG= b0 "} << QStringList{} << QStringList{};
    QTest::newRow("Wiegand: known counts, then one the list lacks")
        << QByteArray("ZWGD26\tZWGD580\tZWGD99\r") << QStringList{"ZWGD=0", "ZWGD=6"} << QStringList{"ZWGD=99"}
        << QStringList{};
    QTest::newRow("the last item of a setting decides")
        << QByteArray("ZWGD25\tZWGD34\tZNET1\tZNET5\r") << QStringList{"ZWGD=1", "ZNET=1"} << QStringList{"ZNET=5"}
        << QStringList{};
    QTest::newRow("flags: 0 off, any other character on")
        << QByteArray("ZDIR0\tZDIRx\tZRPT \r") << QStringList{"ZDIR=0", "ZDIR=1", "ZRPT=1"} << QStringList{}
        << QStringList{};
    // A character's code is no value.
    QTest::newRow("digits only") << QByteArray("ZNETx\tZWGD5:\tZWGD-1\r") << QStringList{}
                                 << QStringList{"ZNET=x", "ZWGD=-1"} << QStringList{};
    QTest::newRow("network digit outside 0..2") << QByteArray("ZNET7\r") << QStringList{} << QStringList{"ZNET=7"}
                                                << QStringList{};
    QTest::newRow("items too short, the rest applies")
        << QByteArray("ZWGD3\tZDIR\tZRPT1\tZNET\tZNOC\r")
        << QStringList{"ZRPT=1", "ZNOC="} << QStringList{"ZWGD=3", "ZDIR=", "ZNET="} << QStringList{};
    QTest::newRow("repeated prefix: both, in order")
        << QByteArray("ZNET1\tZNET0\r") << QStringList{"ZNET=1", "ZNET=0"} << QStringList{} << QStringList{};
    QTest::newRow("empty items are none; others unknown, each once")
        << QByteArray("\t\tZNO\tABCD1\tzfmtx\tZVER\tABCD1\t\r") << QStringList{} << QStringList{}
        << QStringList{"ZNO", "ABCD1", "zfmtx"};
    QTest::newRow("code page text") << QByteArray("ZNOC\xCD\xE5\xF2 \xEA\xE0\xF0\xF2\xFB\r")
                                    << QStringList{QStringLiteral("ZNOC=Нет карты")} << QStringList{} << QStringList{};
    QTest::newRow("empty answer") << QByteArray("\r") << QStringList{} << QStringList{} << QStringList{};
    // clang-format on
}

void TestCommandSet::cutDump()
{
    QFETCH(QByteArray, dump);
    QFETCH(QStringList, values);
    QFETCH(QStringList, outOfRange);
    QFETCH(QStringList, unknown);

    const DumpContents contents = CutDump(dump);
    QCOMPARE(describe(contents.values), values);
    QCOMPARE(describe(contents.gaps.outOfRange), outOfRange);
    QCOMPARE(contents.gaps.unknown, unknown);
    // Missing: the settings with no item at all, out of range or not.
    for (const Setting setting : AllSettings) {
        const QByteArray mnemonic = Mnemonic(setting);
        const bool sent = std::any_of(values.cbegin(), values.cend(),
                                      [&](const QString& v) { return v.startsWith(QLatin1String(mnemonic)); })
                          || std::any_of(outOfRange.cbegin(), outOfRange.cend(),
                                         [&](const QString& v) { return v.startsWith(QLatin1String(mnemonic)); });
        QCOMPARE(contents.gaps.missing.test(size_t(setting)), !sent);
    }
}

// What a read names after "Настройки прочитаны.": one line per kind.
void TestCommandSet::gapsAreNamed()
{
    // A reader's dump without three settings, two values it cannot hold,
    // and two items of no setting.
    QByteArrayList items = DumpOf(ReaderSettings()).chopped(2).split('\t');
    items.removeIf([](const QByteArray& item) {
        return item.startsWith("ZDIR") || item.startsWith("ZBOR") || item.startsWith("ZRPT");
    });
    for (QByteArray& item : items) {
        if (item.startsWith("ZWGD"))
            item = "ZWGD99";
        else if (item.startsWith("ZNET"))
            item = "ZNETx";
    }
    items << "ZXYZ5" << QByteArray(40, 'Q') + "\x1b";
    const ReadGaps gaps = CutDump(items.join('\t') + '\r').gaps;
    QCOMPARE(gaps.text(),
             QStringLiteral("Считыватель не прислал настройки: Режим совместимости, Порядок байт, Повтор(485/232).\n"
                            "Считыватель прислал недопустимые значения: Wiegand «99», Сетевой режим «x».\n"
                            "В ответе считывателя есть неизвестные элементы, они пропущены: «ZXYZ5», "
                            "«QQQQQQQQQQQQQQQQQQQQQQQQ…»."));
    QVERIFY(!gaps.complete());
    QVERIFY(CutDump("ZVER1\tZABC\r").gaps.missing.all());
}

// The version item's text, as the provisioning station's journal keeps it.
void TestCommandSet::versionItem()
{
    QCOMPARE(CutDump("ZVER2.1 beta\tZRPT1\r").version, std::optional<QString>(QStringLiteral("2.1 beta")));
    QCOMPARE(CutDump("ZRPT1\tZVER\r").version, std::optional<QString>(QString()));
    QCOMPARE(CutDump("ZRPT1\r").version, std::nullopt);
    QCOMPARE(CutDump("ZFMTa\r\nZVER9\r").version, std::nullopt); // after the dump's line
}

void TestCommandSet::dumpTextIsCutAt256Characters()
{
    const QByteArray longText(300, 'f');
    const DumpContents contents = CutDump("ZFMT" + longText + "\tZARGa\r\n");
    QCOMPARE(describe(contents.values),
             (QStringList{QStringLiteral("ZFMT=") + QString(256, QLatin1Char('f')), QStringLiteral("ZARG=a")}));
}

QTEST_APPLESS_MAIN(TestCommandSet)
#include "tst_commandset.moc"
