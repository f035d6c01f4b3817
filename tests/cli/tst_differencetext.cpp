// How vireo-cli diff shows a setting that differs: both values, reader
// first, in the plain line and in the JSON object.

#include "cli/DifferenceText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

Q_DECLARE_METATYPE(SettingDifference)

class TestDifferenceText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsBothValues_data();
    void showsBothValues();
};

void TestDifferenceText::showsBothValues_data()
{
    // clang-format off
    QTest::addColumn<SettingDifference>("difference");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("json");

    QTest::newRow("typed escapes and a percent sign")
        << SettingDifference{Setting::FormatDefault, "%02X\\r\\n", "100% \"M\"\\r\\n"}
        << QStringLiteral("    ZFMT  Строка формата (Default): \"%02X\\\\r\\\\n\" → \"100% \\\"M\\\"\\\\r\\\\n\"")
        << QByteArray(R"j({"file":"100% \"M\"\\r\\n","name":"Строка формата (Default)","reader":"%02X\\r\\n","setting":"ZFMT"})j");
    QTest::newRow("control bytes, code page letters, a byte the code page lacks")
        << SettingDifference{Setting::NoCard, "\x1b[0m\x98\x7f", "\xcd\xe5\xf2 \xea\xe0\xf0\xf2\xfb"}
        << QStringLiteral("    ZNOC  Карта убрана: \"\\x1b[0m\\x98\\x7f\" → \"Нет карты\"")
        << QByteArray(R"j({"file":"Нет карты","name":"Карта убрана","reader":"\u001b[0m\u0098\u007f","setting":"ZNOC"})j");
    QTest::newRow("Wiegand as its bit count")
        << SettingDifference{Setting::Wiegand, "26", "58"} << QStringLiteral("    ZWGD  Wiegand: 26 → 58")
        << QByteArray(R"j({"file":58,"name":"Wiegand","reader":26,"setting":"ZWGD"})j");
    QTest::newRow("network mode the list does not know")
        << SettingDifference{Setting::Network, "7", "1"} << QStringLiteral("    ZNET  Сетевой режим: 7 → 1")
        << QByteArray(R"j({"file":1,"name":"Сетевой режим","reader":7,"setting":"ZNET"})j");
    QTest::newRow("out of range, as sent")
        << SettingDifference{Setting::Network, "x", "1", true} << QStringLiteral("    ZNET  Сетевой режим: \"x\" (out of range) → 1")
        << QByteArray(R"j({"file":1,"name":"Сетевой режим","reader":"x","setting":"ZNET"})j");
    QTest::newRow("missing from the dump")
        << SettingDifference{Setting::ByteOrder, std::nullopt, "01234567"}
        << QStringLiteral("    ZBOR  Порядок байт: missing → \"01234567\"")
        << QByteArray(R"j({"file":"01234567","name":"Порядок байт","reader":null,"setting":"ZBOR"})j");
    // clang-format on
}

void TestDifferenceText::showsBothValues()
{
    QFETCH(SettingDifference, difference);
    QFETCH(QString, line);
    QFETCH(QByteArray, json);

    QCOMPARE(DifferenceLine(difference), line);
    QCOMPARE(DifferenceJson(difference), QJsonDocument::fromJson(json).object());
}

QTEST_GUILESS_MAIN(TestDifferenceText)
#include "tst_differencetext.moc"
