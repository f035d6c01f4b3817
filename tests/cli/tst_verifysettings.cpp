// Checking a settings file before a write and comparing it with what the
// reader gives back: each field must count under its own setting.

#include "cli/VerifySettings.h"

#include <QTest>

#include <functional>

using Change = std::function<void(SettingsFileData&)>;
Q_DECLARE_METATYPE(Change)

class TestVerifySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesEachDifferingSetting_data();
    void namesEachDifferingSetting();
    void networkCountsOnlyWhenWritten();
    void writeProblem_data();
    void writeProblem();
};

static SettingsFileData written()
{
    SettingsFileData data;
    for (int i = 0; i < 5; ++i) {
        data.formats[size_t(i)] = "F" + QByteArray::number(i);
        data.arguments[size_t(i)] = "A" + QByteArray::number(i);
    }
    data.noCard = "none";
    data.network = 1;
    return data;
}

void TestVerifySettings::namesEachDifferingSetting_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");

    QTest::newRow("same") << Change([](SettingsFileData&) {}) << QString();
    const char* const formats[] = {"ZFMT", "ZFME", "ZFMM", "ZFMH", "ZFMI"};
    const char* const arguments[] = {"ZARG", "ZARE", "ZARM", "ZARH", "ZARI"};
    for (size_t i = 0; i < 5; ++i) {
        QTest::addRow("format %zu", i) << Change([i](SettingsFileData& d) { d.formats[i].chop(1); })
                                       << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(formats[i]));
        QTest::addRow("arguments %zu", i) << Change([i](SettingsFileData& d) { d.arguments[i] += ' '; })
                                          << QStringLiteral("Проверка не пройдена: %1").arg(QLatin1String(arguments[i]));
    }
    QTest::newRow("no-card and order") << Change([](SettingsFileData& d) {
        d.noCard.clear();
        d.order = "01234576";
    }) << QStringLiteral("Проверка не пройдена: ZNOC, ZBOR");
    QTest::newRow("numbers") << Change([](SettingsFileData& d) {
        d.wiegand = 2;
        d.compat = true;
        d.repeat = true;
        d.network = 2;
    }) << QStringLiteral("Проверка не пройдена: ZWGD, ZDIR, ZRPT, ZNET");
    QTest::newRow("network missing from the dump") << Change([](SettingsFileData& d) { d.network.reset(); })
                                                   << QStringLiteral("Проверка не пройдена: ZNET");
}

void TestVerifySettings::namesEachDifferingSetting()
{
    QFETCH(Change, change);
    QFETCH(QString, message);

    SettingsFileData readBack = written();
    change(readBack);
    const QList<Setting> differing = DifferingSettings(written(), readBack);
    QCOMPARE(differing.isEmpty() ? QString() : DifferenceMessage(differing), message);
}

void TestVerifySettings::networkCountsOnlyWhenWritten()
{
    SettingsFileData data = written();
    data.network.reset();
    SettingsFileData readBack = written();
    readBack.network = 2;
    QVERIFY(DifferingSettings(data, readBack).isEmpty());
}

void TestVerifySettings::writeProblem_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("refused");

    QTest::newRow("sendable") << Change([](SettingsFileData&) {}) << false;
    QTest::newRow("250-byte text") << Change([](SettingsFileData& d) { d.noCard = QByteArray(250, 'x'); }) << false;
    QTest::newRow("251-byte text") << Change([](SettingsFileData& d) { d.arguments[4] = QByteArray(251, 'x'); })
                                   << true;
    QTest::newRow("TAB in a text") << Change([](SettingsFileData& d) { d.formats[2] = "a\tb"; }) << true;
    QTest::newRow("no Wiegand entry") << Change([](SettingsFileData& d) { d.wiegand = -1; }) << true;
    QTest::newRow("Wiegand past the list") << Change([](SettingsFileData& d) { d.wiegand = 7; }) << true;
    QTest::newRow("no network mode") << Change([](SettingsFileData& d) { d.network.reset(); }) << true;
}

void TestVerifySettings::writeProblem()
{
    QFETCH(Change, change);
    QFETCH(bool, refused);

    SettingsFileData data = written();
    change(data);
    QCOMPARE(!SettingsWriteProblem(data).isEmpty(), refused);
}

QTEST_GUILESS_MAIN(TestVerifySettings)
#include "tst_verifysettings.moc"
