// Checking a settings file before a write and comparing it with what a
// reader gives (write --verify, diff): each field must count under its own
// setting, with both values as the wire carries them.

#include "cli/DifferenceText.h"
#include "cli/VerifySettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

using Change = std::function<void(ReaderSettingsRead&)>;
using FileChange = std::function<void(SettingsFileData&)>;
// Needed for QFETCH and addColumn to carry these function types, so that a row can hold a change
// to make instead of a complete set of values.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(FileChange)

class TestVerifySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesEachDifferingSetting_data();
    void namesEachDifferingSetting();
    void networkCountsOnlyWhenWritten();
    void differenceShowsBothValues_data();
    void differenceShowsBothValues();
    void writeProblem_data();
    void writeProblem();
};

// The file's side of the comparisons. Each text is different, F0 to F4 and A0 to A4, so a field
// compared with its neighbour or reported under the wrong setting shows up. Members not set here
// keep their defaults, among them the byte order "01234567".
static SettingsFileData written()
{
    SettingsFileData data;
    for (int i = 0; i < 5; ++i) {
        data.formats[size_t(i)] = "F" + QByteArray::number(i);
        data.arguments[size_t(i)] = "A" + QByteArray::number(i);
    }
    data.noCard = "none";
    // The network mode is optional in a file, so it has to be set here for ZNET to be compared at
    // all.
    data.network = 1;
    return data;
}

// A reader whose dump gave every setting with the values of written().
static ReaderSettingsRead readBack()
{
    ReaderSettingsRead reader{written(), {}};
    // Marks every setting as present in the dump. A setting whose bit is off counts as a
    // difference even when the values are equal, so without this line the "same" row would fail.
    reader.given.set();
    return reader;
}

void TestVerifySettings::namesEachDifferingSetting_data()
{
    // What to change in a reader that otherwise matches written().
    QTest::addColumn<Change>("change");
    // The expected verify message; empty stands for no difference.
    QTest::addColumn<QString>("message");

    QTest::newRow("same") << Change([](ReaderSettingsRead&) {}) << QString();
    // Indexed like the formats and arguments arrays: entry 2, for example, pairs formats[2] with
    // ZFMM and arguments[2] with ZARM.
    const char* const formats[] = {"ZFMT", "ZFME", "ZFMM", "ZFMH", "ZFMI"};
    const char* const arguments[] = {"ZARG", "ZARE", "ZARM", "ZARH", "ZARI"};
    for (size_t i = 0; i < 5; ++i) {
        // Cuts "F2" to "F", so a value that is only the beginning of the other must count as
        // different. The index is captured by value because the change runs long after this loop
        // has ended.
        QTest::addRow("format %zu", i) << Change([i](ReaderSettingsRead& r) { r.values.formats[i].chop(1); })
                                       << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(formats[i]));
        // "A2" becomes "A2 ": a trailing blank is part of the value and must not be trimmed away.
        QTest::addRow("arguments %zu", i) << Change([i](ReaderSettingsRead& r) { r.values.arguments[i] += ' '; })
                                          << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(arguments[i]));
    }
    // An emptied text differs from "none", and swapping the last two digits is enough for the byte
    // order to differ.
    QTest::newRow("no-card and order") << Change([](ReaderSettingsRead& r) {
        r.values.noCard.clear();
        r.values.order = "01234576";
    }) << QStringLiteral("Проверка не пройдена: ZNOC, ZBOR");
    // Four changes in one row check that the comparison does not stop at the first difference and
    // that the names come in a fixed order.
    QTest::newRow("numbers") << Change([](ReaderSettingsRead& r) {
        r.values.wiegand = 2;
        r.values.compat = true;
        r.values.repeat = true;
        r.values.network = 2;
    }) << QStringLiteral("Проверка не пройдена: ZWGD, ZDIR, ZRPT, ZNET");
    // Value and bit are both taken away, as for a reader whose dump has no network mode. The file
    // has mode 1, so this counts as a difference.
    QTest::newRow("network missing from the dump") << Change([](ReaderSettingsRead& r) {
        r.values.network.reset();
        r.given.reset(size_t(Setting::Network));
    }) << QStringLiteral("Проверка не пройдена: ZNET");
    // The values a reading starts from must not pass for the reader's.
    QTest::newRow("settings missing from the dump, equal by default") << Change([](ReaderSettingsRead& r) {
        // Only the bits are cleared and the values stay equal to the file's. The bits go in the
        // order Wiegand, byte order, Compat, yet ZDIR is expected before ZBOR: the order of the
        // names comes from the comparison.
        r.given.reset(size_t(Setting::Wiegand));
        r.given.reset(size_t(Setting::ByteOrder));
        r.given.reset(size_t(Setting::Compat));
    }) << QStringLiteral("Проверка не пройдена: ZWGD, ZDIR, ZBOR");
}

void TestVerifySettings::namesEachDifferingSetting()
{
    QFETCH(Change, change);
    QFETCH(QString, message);

    ReaderSettingsRead reader = readBack();
    change(reader);
    // The file's values go first and the reader's second; the differences then show the reader's
    // first.
    const QList<SettingDifference> differences = CompareWithReader(written(), reader);
    // The verify message is asked for only when there is a difference, while DiffMessage() below
    // also has a text for an empty list.
    QCOMPARE(differences.isEmpty() ? QString() : VerifyDifferenceMessage(differences), message);
    // Both commands name the settings alike and differ in the opening words, so the expected text
    // is derived from the same column: ": ZNOC, ZBOR" stays as it is.
    QCOMPARE(DiffMessage(differences), message.isEmpty()
                                           ? QStringLiteral("Настройки совпадают с файлом.")
                                           : QString(message).replace(QStringLiteral("Проверка не пройдена"),
                                                                      QStringLiteral("Настройки отличаются от файла")));
}

void TestVerifySettings::networkCountsOnlyWhenWritten()
{
    SettingsFileData data = written();
    data.network.reset();
    ReaderSettingsRead reader = readBack();
    // The reader reports mode 2, with its bit set. It must be ignored because the file has no mode
    // to hold against it.
    reader.values.network = 2;
    QVERIFY(CompareWithReader(data, reader).isEmpty());
}

// Placeholders: the reader's and the file's value of one setting, as the
// plain line and the JSON object show them.
void TestVerifySettings::differenceShowsBothValues_data()
{
    // Each row changes the two sides separately, starting from matching values, and must leave
    // exactly one setting different.
    QTest::addColumn<Change>("reader");
    QTest::addColumn<FileChange>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("typed escapes and a percent sign")
        << Change([](ReaderSettingsRead& r) { r.values.formats[0] = "%02X\\r\\n"; })
        << FileChange([](SettingsFileData& d) { d.formats[0] = "100% \"M\"\\r\\n"; })
        << QStringLiteral("    ZFMT  Строка формата (Default): \"%02X\\\\r\\\\n\" → \"100% \\\"M\\\"\\\\r\\\\n\"")
        << QByteArray(R"j({"file":"100% \"M\"\\r\\n","name":"Строка формата (Default)","reader":"%02X\\r\\n","setting":"ZFMT"})j");
    QTest::newRow("control bytes, code page letters, a byte the code page lacks")
        << Change([](ReaderSettingsRead& r) { r.values.noCard = "\x1b[0m\x98\x7f"; })
        << FileChange([](SettingsFileData& d) { d.noCard = "\xcd\xe5\xf2 \xea\xe0\xf0\xf2\xfb"; })
        << QStringLiteral("    ZNOC  Карта убрана: \"\\x1b[0m\\x98\\x7f\" → \"Нет карты\"")
        << QByteArray(R"j({"file":"Нет карты","name":"Карта убрана","reader":"\u001b[0m\u0098\u007f","setting":"ZNOC"})j");
    // The structures hold list entries, the output bits: entry 0 is 26 and entry 6, the last one,
    // is 58.
    QTest::newRow("Wiegand as its bit count")
        << Change([](ReaderSettingsRead& r) { r.values.wiegand = 0; })
        << FileChange([](SettingsFileData& d) { d.wiegand = 6; })
        << QStringLiteral("    ZWGD  Wiegand: 26 → 58")
        << QByteArray(R"j({"file":58,"name":"Wiegand","reader":26,"setting":"ZWGD"})j");
    // The file side keeps mode 1 from written(). The 7 is printed as it came instead of being
    // rejected or replaced.
    QTest::newRow("network mode the list does not know")
        << Change([](ReaderSettingsRead& r) { r.values.network = 7; })
        << FileChange([](SettingsFileData&) {})
        << QStringLiteral("    ZNET  Сетевой режим: 7 → 1")
        << QByteArray(R"j({"file":1,"name":"Сетевой режим","reader":7,"setting":"ZNET"})j");
    // Only the bit is cleared. The reader's value still equals "01234567", but must be shown as
    // missing and not as that text.
    QTest::newRow("missing from the dump")
        << Change([](ReaderSettingsRead& r) { r.given.reset(size_t(Setting::ByteOrder)); })
        << FileChange([](SettingsFileData&) {})
        << QStringLiteral("    ZBOR  Порядок байт: missing → \"01234567\"")
        << QByteArray(R"j({"file":"01234567","name":"Порядок байт","reader":null,"setting":"ZBOR"})j");
}

void TestVerifySettings::differenceShowsBothValues()
{
    QFETCH(Change, reader);
    QFETCH(FileChange, file);
    QFETCH(QString, line);
    QFETCH(QByteArray, json);

    ReaderSettingsRead given = readBack();
    reader(given);
    SettingsFileData data = written();
    file(data);
    const QList<SettingDifference> differences = CompareWithReader(data, given);
    // Has to come before first(): a failed check leaves the function, so first() is not called on
    // an empty list. It also shows that the unchanged settings add nothing.
    QCOMPARE(differences.size(), 1);
    QCOMPARE(DifferenceLine(differences.first()), line);
    QCOMPARE(DifferenceJson(differences.first()), QJsonDocument::fromJson(json).object());
}

void TestVerifySettings::writeProblem_data()
{
    QTest::addColumn<FileChange>("change");
    // Whether a problem is reported; its wording is left open.
    QTest::addColumn<bool>("refused");

    QTest::newRow("sendable") << FileChange([](SettingsFileData&) {}) << false;
    // 250 bytes is the longest text accepted. This row and the next, with one byte more, fix the
    // limit from both sides.
    QTest::newRow("250-byte text") << FileChange([](SettingsFileData& d) { d.noCard = QByteArray(250, 'x'); }) << false;
    QTest::newRow("251-byte text") << FileChange([](SettingsFileData& d) { d.arguments[4] = QByteArray(251, 'x'); })
                                   << true;
    // A control byte is refused even in the middle of a short text.
    QTest::newRow("TAB in a text") << FileChange([](SettingsFileData& d) { d.formats[2] = "a\tb"; }) << true;
    QTest::newRow("no Wiegand entry") << FileChange([](SettingsFileData& d) { d.wiegand = -1; }) << true;
    // The list has entries 0 to 6, so 7 is the first value beyond it, as -1 is the first before
    // it.
    QTest::newRow("Wiegand past the list") << FileChange([](SettingsFileData& d) { d.wiegand = 7; }) << true;
    // A write needs the mode, whereas a comparison simply leaves it out.
    QTest::newRow("no network mode") << FileChange([](SettingsFileData& d) { d.network.reset(); }) << true;
}

void TestVerifySettings::writeProblem()
{
    QFETCH(FileChange, change);
    QFETCH(bool, refused);

    SettingsFileData data = written();
    change(data);
    // A non-empty text is the refusal, an empty one means that the settings can be sent.
    QCOMPARE(!SettingsWriteProblem(data).isEmpty(), refused);
}

QTEST_GUILESS_MAIN(TestVerifySettings)
#include "tst_verifysettings.moc"
