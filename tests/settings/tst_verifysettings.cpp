// Checking settings values before a write and comparing them with what a
// reader gives (write --verify, diff): each value must count under its own
// setting, with both values as the wire carries them.

#include "settings/VerifySettings.h"

#include <QTest>

#include <functional>

using Change = std::function<void(ReaderSettingsRead&)>;
using FileChange = std::function<void(SettingValues&)>;
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(FileChange)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestVerifySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesEachDifferingSetting_data();
    void namesEachDifferingSetting();
    void networkCountsOnlyWhenWritten();
    void differenceCarriesWireValues_data();
    void differenceCarriesWireValues();
    void writeProblem_data();
    void writeProblem();
};

static SettingValues written()
{
    SettingValues values;
    for (int i = 0; i < 5; ++i) {
        values.text(FormatSetting(i)) = "F" + QByteArray::number(i);
        values.text(ArgumentsSetting(i)) = "b" + QByteArray::number(i);
    }
    values.text(Setting::NoCard) = "none";
    values.setNumber(Setting::Network, 1);
    return values;
}

// A reader whose dump gave every setting with the values of written().
static ReaderSettingsRead readBack()
{
    ReaderSettingsRead reader{written(), {}, {}};
    reader.given.set();
    return reader;
}

void TestVerifySettings::namesEachDifferingSetting_data()
{
    // clang-format off
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");

    QTest::newRow("same") << Change([](ReaderSettingsRead&) {}) << QString();
    const char* const formats[] = {"ZFMT", "ZFME", "ZFMM", "ZFMH", "ZFMI"};
    const char* const arguments[] = {"ZARG", "ZARE", "ZARM", "ZARH", "ZARI"};
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("format %d", i) << Change([i](ReaderSettingsRead& r) { r.values.text(FormatSetting(i)).chop(1); })
                                      << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(formats[i]));
        QTest::addRow("arguments %d", i)
            << Change([i](ReaderSettingsRead& r) { r.values.text(ArgumentsSetting(i)) += ' '; })
            << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(arguments[i]));
    }
    QTest::newRow("no-card and order") << Change([](ReaderSettingsRead& r) {
        r.values.text(Setting::NoCard).clear();
        r.values.text(Setting::ByteOrder) = "01234576";
    }) << QStringLiteral("Проверка не пройдена: ZNOC, ZBOR");
    QTest::newRow("numbers") << Change([](ReaderSettingsRead& r) {
        r.values.setNumber(Setting::Wiegand, 2);
        r.values.setNumber(Setting::Compat, 1);
        r.values.setNumber(Setting::Repeat, 1);
        r.values.setNumber(Setting::Network, 2);
    }) << QStringLiteral("Проверка не пройдена: ZWGD, ZDIR, ZRPT, ZNET");
    QTest::newRow("network missing from the dump") << Change([](ReaderSettingsRead& r) {
        r.values.setNumber(Setting::Network, std::nullopt);
        r.given.reset(size_t(Setting::Network));
    }) << QStringLiteral("Проверка не пройдена: ZNET");
    // The values a reading starts from must not pass for the reader's.
    QTest::newRow("settings missing from the dump, equal by default") << Change([](ReaderSettingsRead& r) {
        r.given.reset(size_t(Setting::Wiegand));
        r.given.reset(size_t(Setting::ByteOrder));
        r.given.reset(size_t(Setting::Compat));
    }) << QStringLiteral("Проверка не пройдена: ZWGD, ZDIR, ZBOR");
    // clang-format on
}

void TestVerifySettings::namesEachDifferingSetting()
{
    QFETCH(Change, change);
    QFETCH(QString, message);

    ReaderSettingsRead reader = readBack();
    change(reader);
    const QList<SettingDifference> differences = CompareWithReader(written(), reader);
    QCOMPARE(differences.isEmpty() ? QString() : VerifyDifferenceMessage(differences), message);
    QCOMPARE(DiffMessage(differences), message.isEmpty()
                                           ? QStringLiteral("Настройки совпадают с файлом.")
                                           : QString(message).replace(QStringLiteral("Проверка не пройдена"),
                                                                      QStringLiteral("Настройки отличаются от файла")));
}

void TestVerifySettings::networkCountsOnlyWhenWritten()
{
    SettingValues values = written();
    values.setNumber(Setting::Network, std::nullopt);
    ReaderSettingsRead reader = readBack();
    reader.values.setNumber(Setting::Network, 2);
    QVERIFY(CompareWithReader(values, reader).isEmpty());
}

// The reader's and the file's value of one setting, as the wire carries
// them (vireo-cli diff shows them so).
void TestVerifySettings::differenceCarriesWireValues_data()
{
    QTest::addColumn<Change>("reader");
    QTest::addColumn<FileChange>("file");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<std::optional<QByteArray>>("readerValue");
    QTest::addColumn<QByteArray>("fileValue");

    QTest::newRow("typed escapes and a percent sign")
        << Change([](ReaderSettingsRead& r) { r.values.text(Setting::FormatDefault) = "%02X\\r\\n"; })
        << FileChange([](SettingValues& v) { v.text(Setting::FormatDefault) = "100% \"M\"\\r\\n"; })
        << Setting::FormatDefault << std::optional<QByteArray>("%02X\\r\\n") << QByteArray("100% \"M\"\\r\\n");
    QTest::newRow("code page bytes as they are")
        << Change([](ReaderSettingsRead& r) { r.values.text(Setting::NoCard) = "\x1b[0m\x98\x7f"; })
        << FileChange([](SettingValues& v) { v.text(Setting::NoCard) = "\xcd\xe5\xf2 \xea\xe0\xf0\xf2\xfb"; })
        << Setting::NoCard << std::optional<QByteArray>("\x1b[0m\x98\x7f")
        << QByteArray("\xcd\xe5\xf2 \xea\xe0\xf0\xf2\xfb");
    QTest::newRow("Wiegand as its bit count")
        << Change([](ReaderSettingsRead& r) { r.values.setNumber(Setting::Wiegand, 0); })
        << FileChange([](SettingValues& v) { v.setNumber(Setting::Wiegand, 6); }) << Setting::Wiegand
        << std::optional<QByteArray>("26") << QByteArray("58");
    QTest::newRow("network mode the list does not know")
        << Change([](ReaderSettingsRead& r) { r.values.setNumber(Setting::Network, 7); })
        << FileChange([](SettingValues&) {}) << Setting::Network << std::optional<QByteArray>("7") << QByteArray("1");
    QTest::newRow("out of range in the dump, as sent") << Change([](ReaderSettingsRead& r) {
        r.given.reset(size_t(Setting::Wiegand));
        r.gaps.outOfRange.append({Setting::Wiegand, QStringLiteral("99")});
    }) << FileChange([](SettingValues&) {}) << Setting::Wiegand
                                                       << std::optional<QByteArray>("99") << QByteArray("26");
    QTest::newRow("missing from the dump")
        << Change([](ReaderSettingsRead& r) { r.given.reset(size_t(Setting::ByteOrder)); })
        << FileChange([](SettingValues&) {}) << Setting::ByteOrder << std::optional<QByteArray>()
        << QByteArray("01234567");
}

void TestVerifySettings::differenceCarriesWireValues()
{
    QFETCH(Change, reader);
    QFETCH(FileChange, file);
    QFETCH(Setting, setting);
    QFETCH(std::optional<QByteArray>, readerValue);
    QFETCH(QByteArray, fileValue);

    ReaderSettingsRead given = readBack();
    reader(given);
    SettingValues values = written();
    file(values);
    const QList<SettingDifference> differences = CompareWithReader(values, given);
    QCOMPARE(differences.size(), 1);
    QCOMPARE(differences.first().setting, setting);
    QCOMPARE(differences.first().reader, readerValue);
    QCOMPARE(differences.first().file, fileValue);
    QCOMPARE(differences.first().readerOutOfRange, given.gaps.faultOf(setting) != nullptr);
}

void TestVerifySettings::writeProblem_data()
{
    // clang-format off
    QTest::addColumn<FileChange>("change");
    QTest::addColumn<bool>("refused");

    QTest::newRow("sendable") << FileChange([](SettingValues&) {}) << false;
    QTest::newRow("250-byte text") << FileChange([](SettingValues& v) { v.text(Setting::NoCard) = QByteArray(250, 'x'); })
                                   << false;
    QTest::newRow("251-byte text")
        << FileChange([](SettingValues& v) { v.text(Setting::ArgumentsICode) = QByteArray(251, 'x'); }) << true;
    QTest::newRow("TAB in a text") << FileChange([](SettingValues& v) { v.text(Setting::FormatMifare) = "a\tb"; })
                                   << true;
    QTest::newRow("no Wiegand entry") << FileChange([](SettingValues& v) { v.setNumber(Setting::Wiegand, -1); })
                                      << true;
    QTest::newRow("Wiegand past the list") << FileChange([](SettingValues& v) { v.setNumber(Setting::Wiegand, 7); })
                                           << true;
    QTest::newRow("no network mode")
        << FileChange([](SettingValues& v) { v.setNumber(Setting::Network, std::nullopt); }) << true;
    // What the preview marks as wrong; an empty format or list is none of it.
    QTest::newRow("argument list with an error")
        << FileChange([](SettingValues& v) { v.text(Setting::ArgumentsHid) = "b1 zz"; }) << true;
    QTest::newRow("unknown conversion") << FileChange([](SettingValues& v) { v.text(Setting::FormatICode) = "%s"; })
                                        << true;
    QTest::newRow("empty format and list") << FileChange([](SettingValues& v) {
        v.text(Setting::FormatDefault).clear();
        v.text(Setting::ArgumentsDefault).clear();
    }) << false;
    QTest::newRow("byte order with a 9") << FileChange([](SettingValues& v) { v.text(Setting::ByteOrder) = "01234569"; })
                                         << true;
    QTest::newRow("byte order of seven") << FileChange([](SettingValues& v) { v.text(Setting::ByteOrder) = "0123456"; })
                                         << true;
    QTest::newRow("byte order reversed") << FileChange([](SettingValues& v) { v.text(Setting::ByteOrder) = "76543210"; })
                                         << false;
    // clang-format on
}

void TestVerifySettings::writeProblem()
{
    QFETCH(FileChange, change);
    QFETCH(bool, refused);

    SettingValues values = written();
    change(values);
    QCOMPARE(!SettingsWriteProblem(values).isEmpty(), refused);
}

QTEST_GUILESS_MAIN(TestVerifySettings)
#include "tst_verifysettings.moc"
