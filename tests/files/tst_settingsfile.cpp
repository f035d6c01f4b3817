// The settings file's bytes: the exact written form, the tolerant reader and
// the all-or-nothing checks.

#include "files/SettingsFile.h"
#include "fixtures/SettingsFileSamples.h"
#include "format/CodePage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(SettingValues)
Q_DECLARE_METATYPE(LinkAtName)

namespace {

// The five card types' format strings and argument lists.
void setProfiles(SettingValues& data, const std::array<QByteArray, 5>& formats,
                 const std::array<QByteArray, 5>& arguments)
{
    for (int k = 0; k < 5; ++k) {
        data.text(FormatSetting(k)) = formats[size_t(k)];
        data.text(ArgumentsSetting(k)) = arguments[size_t(k)];
    }
}

// The window as it starts.
SettingValues initialSettings()
{
    SettingValues data;
    setProfiles(data, {"%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n", "", "", "", ""},
                {"b0 b1 b2 b3 b4 b5 b6 b7", "", "", "", ""});
    data.text(Setting::NoCard) = "No Card\\r\\n";
    return data;
}

SettingValues arraysOnly()
{
    SettingValues data;
    setProfiles(data, {"f0", "f1", "f2", "f3", "f4"}, {"a0", "a1", "a2", "a3", "a4"});
    return data;
}

QByteArray object(const QByteArray& members)
{
    return "{" + members + "}";
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString& text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

// Failed comparisons show the data as the file it would make.
char* toString(const SettingValues& data)
{
    return QTest::toString(SettingsFileBytes(data));
}

class TestSettingsFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheInitialLine();
    void writesTextsAsTheyStand();
    void roundTripKeepsEveryByte();
    void reads_data();
    void reads();
    void networkKeyOnlyWhenAsked();
    void rejects_data();
    void rejects();
    void loadRefusesMissingAndHugeFiles();
    void cyrillicBothWays_data();
    void cyrillicBothWays();
    void failedSaveGivesTheReasonInRussian();
    void saveReplacesOnlyWhatItMay_data();
    void saveReplacesOnlyWhatItMay();
};

void TestSettingsFile::writesTheInitialLine()
{
    const QByteArray bytes = SettingsFileBytes(initialSettings());
    QCOMPARE(bytes, InitialLine);

    // Standard JSON that any reader decodes to the texts as typed.
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    QCOMPARE(json.value(u"formats").toArray().at(0).toString(),
             QStringLiteral("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n"));
    QCOMPARE(json.value(u"no_card").toString(), QStringLiteral("No Card\\r\\n"));
}

void TestSettingsFile::writesTextsAsTheyStand()
{
    SettingValues data = arraysOnly();
    data.setNumber(Setting::Compat, 1);
    data.setNumber(Setting::Wiegand, -1);
    data.text(Setting::ByteOrder).clear();
    data.text(Setting::FormatEmMarine) = "say \"hi\"\\n";
    data.text(Setting::ArgumentsMifare) = "b0\\b1";
    data.text(Setting::FormatHid) = "tab\there\nlf\r\ncrlf";
    data.text(Setting::FormatICode) = "\xC6\xE0\x01"; // Cyrillic in the code page, a control byte
    data.text(Setting::NoCard).clear();

    // The window's file leaves empty texts out, as the earlier program did.
    const QByteArray window = "{" + CompatOnNoWiegand
                              + R"(,"formats":["f0","say \"hi\"\\n","f2","tab)"
                                "\there\nlf\r\ncrlf"
                                R"(",)"
                                "\"\xC6\xE0\x01\"],"
                                R"("arguments":["a0","a1","b0\\b1","a3","a4"]})"
                                "\r\n";
    QCOMPARE(SettingsFileBytes(data), window);
    // vireo-cli's, with the network mode, keeps them: nothing reads as forgotten.
    data.setNumber(Setting::Network, 2);
    QCOMPARE(SettingsFileBytes(data), QByteArray(window)
                                          .replace(CompatOnNoWiegand + ',', CompatOnNoWiegand + R"(,"order":"",)")
                                          .replace("]}", R"(],"no_card":"","network":"2"})"));
}

void TestSettingsFile::roundTripKeepsEveryByte()
{
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(static_cast<char>(b));

    SettingValues data;
    data.setNumber(Setting::Compat, 1);
    data.setNumber(Setting::Repeat, 1);
    data.setNumber(Setting::Wiegand, 6);
    data.text(Setting::ByteOrder) = "7654 210";
    setProfiles(data, {everyByte, "\\\\\"\\", "\"", "\r\n\\r\\n", ""}, {"b0\\u0041", everyByte, "", "\\", "b7 \"x\""});
    data.text(Setting::NoCard) = everyByte;
    data.setNumber(Setting::Network, 0);

    const Result<SettingsFileContent> back = ParseSettingsFile(SettingsFileBytes(data), NetworkKey::Read);
    QVERIFY2(back.succeeded(), qPrintable(back.failure().message));
    QCOMPARE(back->values, data);
}

void TestSettingsFile::reads_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<SettingValues>("expected");

    SettingValues initial = initialSettings();
    QTest::newRow("initial line") << InitialLine << initial;

    QTest::newRow("other order, white space")
        << QByteArray(" \r\n\t{ \"no_card\" :\r\n \"No Card\\\\r\\\\n\",\n\t\"arguments\": [ \"b0 b1 b2 b3 b4 b5 b6 b7\" ,"
                      "\"\", \"\",\"\",\"\" ] , \"wiegand\":\"0\", \"formats\" : [\"%02X %02X %02X %02X %02X %02X "
                      "%02X %02X\\\\r\\\\n\",\"\",\"\",\"\",\"\"], \"order\":\"01234567\" } \r\n")
        << initial;

    SettingValues defaults = arraysOnly();
    QTest::newRow("missing keys take defaults") << object(Arrays) << defaults;

    SettingValues numbers = arraysOnly();
    numbers.setNumber(Setting::Compat, 1);
    numbers.setNumber(Setting::Wiegand, 9);
    numbers.text(Setting::ByteOrder) = "-1.5e3";
    numbers.text(Setting::FormatDefault) = "12";
    QTest::newRow("numbers stand for their text, k7 2, wiegand 9")
        << object(R"("k7_emulation":2,"repeat":"-0","wiegand":"+9","order":-1.5e3,)"
                  R"("formats":[12,"f1","f2","f3","f4"],"arguments":["a0","a1","a2","a3","a4"])")
        << numbers;

    SettingValues first = arraysOnly();
    first.setNumber(Setting::Repeat, 1);
    first.text(Setting::NoCard) = "one";
    QTest::newRow("first of duplicate keys counts")
        << object(R"("repeat":"1","no_card":"one",)" + Arrays
                  + R"(,"repeat":"x","no_card":"two","formats":[])")
        << first;

    SettingValues escapes = arraysOnly();
    escapes.text(Setting::NoCard) = "\"\\/\b\f\n\r\t\xC6" "A";
    QTest::newRow("escapes, \\u in the code page")
        << object(Arrays + R"(,"no_card":"\"\\\/\b\f\n\r\t\u0416\u0041")") << escapes;

    SettingValues raw = arraysOnly();
    raw.text(Setting::NoCard) = "a\tb\rc\nd\x01\xC6\xE0";
    QTest::newRow("raw control characters and code-page bytes")
        << object(Arrays + ",\"no_card\":\"a\tb\rc\nd\x01\xC6\xE0\"") << raw;

    SettingValues cyrillic = arraysOnly();
    cyrillic.text(Setting::NoCard) = "\xCA\xE0\xF0\xF2\xE0 \xF3\xE1\xF0\xE0\xED\xE0"; // "Карта убрана" in the code page
    const QString cyrillicText = QString::fromUtf8(object(Arrays + R"(,"no_card":"Карта убрана")"));
    QTest::newRow("UTF-8 with BOM") << encoded(QStringConverter::Utf8, cyrillicText) << cyrillic;
    QTest::newRow("UTF-16 LE") << encoded(QStringConverter::Utf16LE, cyrillicText) << cyrillic;
    QTest::newRow("UTF-16 BE") << encoded(QStringConverter::Utf16BE, cyrillicText) << cyrillic;

    SettingValues longer = arraysOnly();
    QTest::newRow("extra elements and unknown keys ignored")
        << object(R"("formats":["f0","f1","f2","f3","f4",null],"arguments":["a0","a1","a2","a3","a4",{}],)"
                  R"("Wiegand":"x","extra":{"deep":[[[[true,false,null]]]]})")
        << longer;
    // clang-format on
}

void TestSettingsFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SettingValues, expected);
    const Result<SettingsFileContent> parsed = ParseSettingsFile(bytes);
    QVERIFY2(parsed.succeeded(), qPrintable(parsed.failure().message));
    QCOMPARE(parsed->values, expected);
}

void TestSettingsFile::networkKeyOnlyWhenAsked()
{
    const QByteArray bad = object(Arrays + R"(,"network":"x")");
    const Result<SettingsFileContent> ignored = ParseSettingsFile(bad, NetworkKey::Ignore);
    QVERIFY(ignored.succeeded());
    QVERIFY(!ignored->values.number(Setting::Network));
    const Result<SettingsFileContent> refused = ParseSettingsFile(bad, NetworkKey::Read);
    QVERIFY(!refused.succeeded());
    QVERIFY(refused.failure().message.contains(u"\"network\""));

    const Result<SettingsFileContent> given = ParseSettingsFile(object(Arrays + R"(,"network":1)"), NetworkKey::Read);
    QVERIFY(given.succeeded());
    QCOMPARE(given->values.number(Setting::Network), std::optional<int>(1));
    const Result<SettingsFileContent> none = ParseSettingsFile(object(Arrays), NetworkKey::Read);
    QVERIFY(none.succeeded());
    QVERIFY(!none->values.number(Setting::Network));
    // The earlier program's files lack it: nothing to remark on.
    const Result<SettingsFileContent> earlier = ParseSettingsFile(InitialLine, NetworkKey::Read);
    QVERIFY(earlier.succeeded());
    QCOMPARE(earlier->notes, QStringList());
}

void TestSettingsFile::rejects_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString corrupt = QStringLiteral("Файл настроек повреждён");
    QTest::newRow("empty") << QByteArray(" \r\n") << QStringLiteral("Файл настроек пуст.");
    QTest::newRow("truncated") << InitialLine.first(100) << corrupt + QStringLiteral(": строка не закрыта кавычкой");
    QTest::newRow("truncated after a comma") << InitialLine.first(20)
                                             << corrupt + QStringLiteral(": неожиданный конец файла");
    QTest::newRow("garbage after the object") << object(Arrays) + "x" << corrupt + QStringLiteral(": лишний текст");
    // Valid UTF-8 but for a letter cut off at the very end: not UTF-8, so
    // read in the code page, where "Ж" is two characters and the cut byte
    // the 93rd.
    QTest::newRow("UTF-8 cut inside a letter") << object(Arrays + R"(,"no_card":"Ж")") + "\xD0"
                                               << QStringLiteral("лишний текст после конца значения (строка 1, символ 93)");
    QTest::newRow("second BOM") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + object(Arrays) << corrupt;
    QTest::newRow("unquoted key") << QByteArray("{formats:1}") << corrupt;
    QTest::newRow("bad escape") << object(Arrays + R"(,"no_card":"\x")") << corrupt;
    QTest::newRow("bad \\u") << object(Arrays + R"(,"no_card":"\u12G4")") << corrupt;
    QTest::newRow("bad number") << object(R"("wiegand":01,)" + Arrays) << corrupt;
    QTest::newRow("too deep") << object(R"("x":)" + QByteArray(40, '[') + QByteArray(40, ']') + "," + Arrays)
                              << corrupt + QStringLiteral(": слишком глубокая вложенность");
    QTest::newRow("error position") << QByteArray("{\n  \"a\": tru\n}") << QStringLiteral("(строка 2, символ 8)");
    QTest::newRow("not an object") << QByteArray("[1,2,3]") << QStringLiteral("JSON-объект");
    QTest::newRow("no formats") << object(R"("arguments":["a0","a1","a2","a3","a4"])")
                                << QStringLiteral("В файле настроек нет ключа \"formats\".");
    QTest::newRow("arguments not an array") << object(R"("formats":["f0","f1","f2","f3","f4"],"arguments":"a")")
                                            << QStringLiteral("Ключ \"arguments\" должен быть массивом");
    QTest::newRow("arguments too short")
        << object(R"("formats":["f0","f1","f2","f3","f4"],"arguments":["a0","a1","a2","a3"])")
        << QStringLiteral("В ключе \"arguments\" должно быть пять строк, а их 4.");
    QTest::newRow("element not a string")
        << object(R"("formats":["f0","f1",null,"f3","f4"],"arguments":["a0","a1","a2","a3","a4"])")
        << QStringLiteral("Ключ \"formats\", строка 3 (Mifare): ожидалась строка.");
    QTest::newRow("order not a string") << object(R"("order":true,)" + Arrays)
                                        << QStringLiteral("Ключ \"order\" должен быть строкой.");
    QTest::newRow("integer not a number") << object(R"("repeat":[],)" + Arrays)
                                          << QStringLiteral("Ключ \"repeat\" должен быть целым числом.");
    QTest::newRow("integer with letters") << object(R"("k7_emulation":"1a",)" + Arrays)
                                          << QStringLiteral("Ключ \"k7_emulation\" должен быть целым десятичным "
                                                            "числом, а в нём «1a».");
    QTest::newRow("integer with a blank") << object(R"("wiegand":" 1",)" + Arrays) << QStringLiteral("« 1»");
    QTest::newRow("integer sign only") << object(R"("wiegand":"-",)" + Arrays) << QStringLiteral("«-»");
    QTest::newRow("integer fraction") << object(R"("wiegand":1.0,)" + Arrays) << QStringLiteral("«1.0»");
    QTest::newRow("integer past int") << object(R"("wiegand":"2147483648",)" + Arrays)
                                      << QStringLiteral("«2147483648»");
    QTest::newRow("integer past int, negative") << object(R"("wiegand":"-2147483649",)" + Arrays)
                                                << QStringLiteral("«-2147483649»");
    QTest::newRow("text too long") << object(Arrays + R"(,"no_card":")" + QByteArray(32768, 'x') + "\"")
                                   << QStringLiteral("Ключ \"no_card\": текст длиннее 32767 символов.");
    // A "?" in its place would be sent, and compared, as the setting.
    QTest::newRow("\\u outside the code page") << object(Arrays + R"(,"no_card":"\u0416\ud83d\ude00")")
                                               << QStringLiteral("Ключ \"no_card\": в кодовой странице считывателя "
                                                                 "нет символа «😀» (U+1F600).");
    QTest::newRow("network out of range") << object(Arrays + R"(,"network":3)")
                                          << QStringLiteral("Ключ \"network\" должен быть 0, 1 или 2, а в нём 3.");
    // clang-format on
}

void TestSettingsFile::rejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Result<SettingsFileContent> parsed = ParseSettingsFile(bytes, NetworkKey::Read);
    QVERIFY(!parsed.succeeded());
    QCOMPARE(parsed.failure().end, CommandResult::NotLoaded);
    QVERIFY2(parsed.failure().message.contains(message), qPrintable(parsed.failure().message));
}

void TestSettingsFile::loadRefusesMissingAndHugeFiles()
{
    QTemporaryDir dir;
    const auto failure = [](const QString& path) { return LoadSettingsFile(path).failure(); };
    QCOMPARE(failure(dir.filePath("none.cfg")).message, QStringLiteral("File does not exist."));

    QFile huge(dir.filePath("huge.cfg"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Valid JSON padded with blanks: refused for its size alone.
    huge.write(object(Arrays) + QByteArray(SettingsFileMaxBytes, ' '));
    huge.close();
    QVERIFY2(failure(huge.fileName()).message.contains(u"больше 1 МБ"), qPrintable(failure(huge.fileName()).message));

    QCOMPARE(failure(dir.path()).end, CommandResult::NotLoaded);
    QVERIFY(!failure(dir.path()).message.isEmpty());

    QVERIFY(huge.resize(SettingsFileMaxBytes));
    const Result<SettingsFileContent> loaded = LoadSettingsFile(huge.fileName());
    QVERIFY2(loaded.succeeded(), qPrintable(loaded.failure().message));
    QCOMPARE(loaded->values, arraysOnly());
}

void TestSettingsFile::cyrillicBothWays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("escaped"); // one character of our file written as \uXXXX
    QTest::newRow("words") << QStringLiteral("Карта %s убрана\\r\\n") << false;
    QTest::newRow("ё and №") << QStringLiteral("Ёж ёлка №5") << false;
    QTest::newRow("one capital") << QStringLiteral("Ж") << false;
    // Code-page bytes that are valid UTF-8 as well: "В«" is C2 AB, "Т°" D2 B0.
    QTest::newRow("capital and «") << QStringLiteral("В«") << true;
    QTest::newRow("capital and °, twice") << QStringLiteral("Т° Т°") << true;
}

// Our files are in the code page and load byte-exact; the same settings
// saved as UTF-8 without a byte-order mark by a modern editor load the same.
void TestSettingsFile::cyrillicBothWays()
{
    QFETCH(QString, text);
    QFETCH(bool, escaped);
    SettingValues data = arraysOnly();
    data.text(Setting::FormatEmMarine) = ToAnsi(text);
    data.text(Setting::ArgumentsMifare) = ToAnsi(text);
    data.text(Setting::NoCard) = ToAnsi(text);

    const QByteArray ours = SettingsFileBytes(data);
    QCOMPARE(ours.contains("\\u"), escaped);
    const Result<SettingsFileContent> back = ParseSettingsFile(ours);
    QVERIFY2(back.succeeded(), qPrintable(back.failure().message));
    QCOMPARE(back->values, data);

    const QByteArray fromEditor = FromAnsi(ours).toUtf8();
    QVERIFY(fromEditor != ours);
    const Result<SettingsFileContent> edited = ParseSettingsFile(fromEditor);
    QVERIFY2(edited.succeeded(), qPrintable(edited.failure().message));
    QCOMPARE(edited->values, data);
}

void TestSettingsFile::failedSaveGivesTheReasonInRussian()
{
    QTemporaryDir dir;
    const CommandResult saved = SaveSettingsFile(dir.filePath("no folder/x.cfg"), arraysOnly());
    QCOMPARE(saved.end, CommandResult::NotWritten);
    QVERIFY2(saved.message.endsWith(QStringLiteral(": нет такого файла или устройства.")), qPrintable(saved.message));
}

void TestSettingsFile::saveReplacesOnlyWhatItMay_data()
{
    QTest::addColumn<QString>("name"); // in the fixture below
    QTest::addColumn<LinkAtName>("links");
    QTest::addColumn<QString>("reason"); // empty: saved
    QTest::newRow("link followed") << "link" << LinkAtName::Follow << QString();
    QTest::newRow("link refused") << "link" << LinkAtName::Refuse << "это символическая ссылка";
    QTest::newRow("dangling link refused") << "dangling" << LinkAtName::Refuse << "это символическая ссылка";
    QTest::newRow("links in a ring") << "ring" << LinkAtName::Follow << "слишком много символических ссылок";
    QTest::newRow("FIFO") << "fifo" << LinkAtName::Follow << "это не обычный файл";
    QTest::newRow("folder") << "folder" << LinkAtName::Follow << "это не обычный файл";
}

// In a folder: victim.cfg (mode 0640), link (a symlink to it), dangling (a
// symlink to made.cfg, which is not there), ring (a symlink to ring2,
// which leads back), fifo, folder/.
void TestSettingsFile::saveReplacesOnlyWhatItMay()
{
    QFETCH(QString, name);
    QFETCH(LinkAtName, links);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.cfg"));
    QFile old(victim);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(victim, dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("made.cfg")), dir.filePath(QStringLiteral("dangling"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("ring2")), dir.filePath(QStringLiteral("ring"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("ring")), dir.filePath(QStringLiteral("ring2"))));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    const CommandResult result = SaveSettingsFile(dir.filePath(name), arraysOnly(), links);
    const bool saved = result.succeeded();
    const QString& error = result.message;

    QCOMPARE(saved, reason.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden), before);
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("link"))).isSymLink(), true);
    if (saved) {
        QFile replaced(victim);
        QVERIFY(replaced.open(QIODevice::ReadOnly));
        QCOMPARE(replaced.readAll(), SettingsFileBytes(arraysOnly()));
        QCOMPARE(replaced.permissions() & 0x7077, // owner, group and others
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        return;
    }
    QCOMPARE(error, QStringLiteral("Не удалось сохранить файл настроек «%1»: %2.").arg(dir.filePath(name), reason));
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
