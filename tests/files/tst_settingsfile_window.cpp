// "Сохранить" and "Загрузить" on the real window: the file it writes, what a
// load puts into every control, and that a bad file or a failed save changes
// nothing.

#include "FullDisk.h"
#include "app/Controls.h"
#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "fixtures/SettingsFileSamples.h"
#include "format/CodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Everything a load may touch, and what it must not.
struct WindowState
{
    bool compat;
    bool repeat;
    // An index into the list, -1 when no item is selected.
    int wiegand;
    // The text as displayed, with the mask's dashes: "0-1-2-3-4-5-6-7".
    QString order;
    QString edit1;
    QString edit2;
    QString edit3;
    // Copies of the global FormatStrings and, below, ArgumentLists, which hold the profiles of the
    // tabs not on view.
    std::array<QByteArray, CardTypeCount> formats;
    std::array<QByteArray, CardTypeCount> arguments;
    // The settings file leaves this out, so a load must keep the window's value.
    int network;
    int tab;
    QString memo;

    // Compares all fields, so a new one takes part by itself, but it must also be filled in
    // stateOf() and printed in toString().
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(const TForm1& form)
{
    // The values are matched to the fields by position. Swapping two neighbours of the same type,
    // such as the edits, would still compile. Note that compat is CheckBox2 and repeat CheckBox1.
    return {form.CheckBox2->isChecked(),
            form.CheckBox1->isChecked(),
            form.ComboBox2->currentIndex(),
            form.MaskEdit2->EditText(),
            form.Edit1->text(),
            form.Edit2->text(),
            form.Edit3->text(),
            FormatStrings,
            ArgumentLists,
            form.ComboBox4->currentIndex(),
            form.TabControl1->TabIndex(),
            form.Memo1->toPlainText()};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // The marker text keeps a missing file from looking like an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly empties an existing file first. A short write counts as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Failed comparisons list the whole state.
char* toString(const WindowState& s)
{
    // The edits may hold texts like "%02X", which a later arg() would take for a place marker.
    // They go in last, in one call that does not search the inserted texts again. The slots below
    // are done the same way.
    QString text = QStringLiteral(
                       "compat %1 repeat %2 wiegand %3 order '%4' tab %5 network %6\n"
                       "edit1 '%7'\nedit2 '%8'\nedit3 '%9'\n")
                       .arg(s.compat)
                       .arg(s.repeat)
                       .arg(s.wiegand)
                       .arg(s.order)
                       .arg(s.tab)
                       .arg(s.network)
                       .arg(s.edit1, s.edit2, s.edit3);
    for (int k = 0; k < CardTypeCount; ++k)
        text += QStringLiteral("slot %1: '%2' / '%3'\n").arg(k).arg(FromAnsi(s.formats[k]), FromAnsi(s.arguments[k]));
    // QCOMPARE frees this copy with delete[], which matches qstrdup().
    return qstrdup(text.toUtf8().constData());
}

} // namespace

class TestSettingsFileWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void savesTheInitialLine();
    void roundTripKeepsEveryControlAndProfile();
    void loads_data();
    void loads();
    void savingAgainWritesWhatTheWindowShows();
    void badFilesChangeNothing_data();
    void badFilesChangeNothing();
    void failedSaveKeepsTheOldFile();
    void fullDiskKeepsTheOldFile();
    void saveRefusesWhatTheCodePageLacks();

private:
    // A state unlike the initial one, so that a load visibly changes it.
    void editEverything();
    void selectTab(int tab) { form->TabControl1->tabBar()->setCurrentIndex(tab); }

    // Owned here: made in init(), deleted in cleanup().
    TForm1* form = nullptr;
    // Shared by the whole run, so files of earlier tests and rows remain; the tests use different
    // names.
    QTemporaryDir dir;
    QString chosen; // the dialogs' answer; empty for "cancelled"
    // Texts the window tried to show. An empty list means it reported nothing.
    QStringList messages;
};

void TestSettingsFileWindow::init()
{
    // The profiles are globals that outlive a form, so the edits of the previous test are undone
    // before the new form is built.
    FormatStrings = {QByteArray(DefaultFormatString), {}, {}, {}, {}};
    ArgumentLists = {QByteArray(DefaultArgumentList), {}, {}, {}, {}};
    messages.clear();
    chosen.clear();
    // A real message box would wait for a click and hang the test.
    SetShowMessageHook([this](const QString& text) { messages << text; });
    // Saving and loading get the same answer, so a test can write a file and read it back without
    // changing chosen.
    FileDialog::SetHook([this](const FileDialog&) { return chosen; });
    form = new TForm1;
}

void TestSettingsFileWindow::cleanup()
{
    delete form;
    form = nullptr;
    // Both hooks captured this and must not outlive the test object.
    SetShowMessageHook({});
    FileDialog::SetHook({});
}

void TestSettingsFileWindow::editEverything()
{
    form->CheckBox2->setChecked(true);
    form->CheckBox1->setChecked(true);
    form->ComboBox2->setCurrentIndex(4);
    form->MaskEdit2->SetText(QStringLiteral("7654 210"));
    form->ComboBox4->setCurrentIndex(2);
    form->Edit3->setText(QStringLiteral("Нет карты \"\\r\\n\"\t"));
    // Goes past the controls straight to the globals. The texts hold what the file format must
    // escape or keep: quotes, backslashes, a tab, a line break and Cyrillic.
    FormatStrings = {ToAnsi(QStringLiteral("Карта %s\\r\\n")), "say \"hi\"\t\\x41", "C:\\dir\\", "line\nbreak", "%d"};
    ArgumentLists = {"b0 b1", "b7 \\\"", ToAnsi(QStringLiteral("ё")), "", "b3\\b4"};
    // Comes after the slots are filled, so that the switch to this tab meets the new texts.
    selectTab(CardHid);
}

void TestSettingsFileWindow::savesTheInitialLine()
{
    const QString path = dir.filePath(QStringLiteral("initial"));
    // init() left chosen empty, so this save must write nothing.
    form->Button8->click(); // cancelled
    QVERIFY(!QFile::exists(path + QStringLiteral(".cfg")));

    chosen = path;
    form->Button8->click();
    // The chosen name had no extension; the window adds ".cfg".
    QCOMPARE(readAll(path + QStringLiteral(".cfg")), InitialLine);
    QCOMPARE(messages, QStringList());
}

void TestSettingsFileWindow::roundTripKeepsEveryControlAndProfile()
{
    editEverything();
    const WindowState saved = stateOf(*form);
    chosen = dir.filePath(QStringLiteral("round.cfg"));
    form->Button8->click();

    // Change every setting, and the network mode, which the file does not hold.
    form->CheckBox2->setChecked(false);
    form->CheckBox1->setChecked(false);
    form->ComboBox2->setCurrentIndex(0);
    form->MaskEdit2->SetText(QStringLiteral("01234567"));
    form->Edit3->clear();
    FormatStrings = {};
    ArgumentLists = {};
    form->TabControl1Change();
    form->ComboBox4->setCurrentIndex(1);

    form->Button9->click();
    WindowState expected = saved;
    expected.network = 1;
    QCOMPARE(stateOf(*form), expected);
    // The byte order's gap comes back, and is named: no write takes it.
    QCOMPARE(messages, QStringList{QStringLiteral("Файл настроек загружен с замечаниями:\nКлюч \"order\": значение "
                                                  "«7654 210» вне допустимых (восемь цифр от 0 до 7).")});
}

void TestSettingsFileWindow::loads_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("compat");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("wiegand");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("noCard");
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QStringList>("notes"); // what the load's message names

    const QString initialOrder = QStringLiteral("0-1-2-3-4-5-6-7");
    const QString initialFormat = QStringLiteral("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n");
    const auto missing = [](const char* key, const char* value) {
        return QStringLiteral("Ключа \"%1\" нет: взято значение по умолчанию «%2».")
            .arg(QLatin1String(key), QLatin1String(value));
    };
    const QStringList missingNumbersAndOrder{missing("k7_emulation", "0"), missing("repeat", "0"),
                                             missing("wiegand", "0"), missing("order", "01234567")};
    QTest::newRow("missing keys") << "{" + Arrays + "}" << false << false << 0 << initialOrder << QString()
                                  << QStringLiteral("f0") << missingNumbersAndOrder + QStringList{missing("no_card", "")};
    QTest::newRow("k7_emulation 2, wiegand 9")
        << R"({"k7_emulation":"2","repeat":"1","wiegand":"9","order":"76543210",)" + Arrays + "}" << true << true << -1
        << QStringLiteral("7-6-5-4-3-2-1-0") << QString() << QStringLiteral("f0")
        << QStringList{QStringLiteral("Ключ \"k7_emulation\": значение 2 вне допустимых (0 или 1), взято как 1."),
                       QStringLiteral("Ключ \"wiegand\": значение 9 вне допустимых (0, 1, 2, 3, 4, 5 или 6), ничего "
                                      "не выбрано."),
                       missing("no_card", "")};
    // Read as before, and told: a misspelt key, a key given twice.
    QTest::newRow("unknown and repeated keys")
        << R"({"k7_emulation":"0","repeat":"0","wiegand":"2","wwiegand":"5","order":"01234567","no_card":"x",)"
           R"("wiegand":"4",)" + Arrays + "}"
        << false << false << 2 << initialOrder << QStringLiteral("x") << QStringLiteral("f0")
        << QStringList{QStringLiteral("Неизвестный ключ \"wwiegand\" пропущен."),
                       QStringLiteral("Ключ \"wiegand\" повторяется: взято первое значение.")};
    QTest::newRow("other order, white space")
        << QByteArray("\r\n{ \"no_card\" : \"No Card\\\\r\\\\n\" ,\r\n\t\"arguments\" : [\"b0 b1 b2 b3 b4 b5 b6 b7\","
                      "\"\",\"\",\"\",\"\"],\n \"order\":\"01234567\", \"wiegand\" : \"0\",\"repeat\":\"0\", "
                      "\"formats\":[\"%02X %02X %02X %02X %02X %02X %02X %02X\\\\r\\\\n\",\"\",\"\",\"\",\"\"],"
                      "\"k7_emulation\":\"0\" }\r\n")
        << false << false << 0 << initialOrder << QStringLiteral("No Card\\r\\n") << initialFormat << QStringList();

    const QString cyrillic =
        QStringLiteral(R"({"formats":["Карта %s","","","",""],"arguments":["","","","",""],"no_card":"Убрана"})");
    QTest::newRow("UTF-8 with BOM") << QByteArray(QStringEncoder(QStringConverter::Utf8,
                                                                 QStringConverter::Flag::WriteBom)
                                                                  .encode(cyrillic))
                                    << false << false << 0 << initialOrder << QStringLiteral("Убрана")
                                    << QStringLiteral("Карта %s") << missingNumbersAndOrder;
    QTest::newRow("UTF-16") << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                                              .encode(cyrillic))
                            << false << false << 0 << initialOrder << QStringLiteral("Убрана")
                            << QStringLiteral("Карта %s") << missingNumbersAndOrder;
    QTest::newRow("UTF-8 without BOM") << cyrillic.toUtf8() << false << false << 0 << initialOrder
                                       << QStringLiteral("Убрана") << QStringLiteral("Карта %s") << missingNumbersAndOrder;
    QTest::newRow("code page") << ToAnsi(cyrillic) << false << false << 0 << initialOrder << QStringLiteral("Убрана")
                               << QStringLiteral("Карта %s") << missingNumbersAndOrder;
    // clang-format on
}

void TestSettingsFileWindow::loads()
{
    QFETCH(QByteArray, bytes);
    editEverything();
    selectTab(CardDefault);
    chosen = dir.filePath(QStringLiteral("load.cfg"));
    QVERIFY(writeFile(chosen, bytes));

    form->Button9->click();
    QFETCH(QStringList, notes);
    QCOMPARE(messages, notes.isEmpty() ? QStringList()
                                       : QStringList{QStringLiteral("Файл настроек загружен с замечаниями:\n")
                                                     + notes.join(u'\n')});
    QTEST(form->CheckBox2->isChecked(), "compat");
    QTEST(form->CheckBox1->isChecked(), "repeat");
    QTEST(form->ComboBox2->currentIndex(), "wiegand");
    QTEST(form->MaskEdit2->EditText(), "order");
    QTEST(form->Edit3->text(), "noCard");
    QTEST(form->Edit1->text(), "edit1");
    QCOMPARE(FormatStrings[CardDefault], ToAnsi(form->Edit1->text()));
    QCOMPARE(form->ComboBox4->currentIndex(), 2);
    QCOMPARE(form->TabControl1->TabIndex(), int(CardDefault));
}

void TestSettingsFileWindow::savingAgainWritesWhatTheWindowShows()
{
    chosen = dir.filePath(QStringLiteral("again.cfg"));
    QVERIFY(writeFile(chosen, R"({"k7_emulation":"2","wiegand":9,"order":"",)" + Arrays + "}"));
    form->Button9->click();
    QCOMPARE(form->MaskEdit2->Text(), QString());
    QCOMPARE(messages.size(), 1); // the load's notes
    form->Button8->click();
    QCOMPARE(readAll(chosen), "{" + CompatOnNoWiegand + "," + Arrays + "}\r\n");
    QCOMPARE(messages.size(), 1);
}

void TestSettingsFileWindow::badFilesChangeNothing_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << QByteArray() << QStringLiteral("File does not exist.");
    QTest::newRow("truncated") << InitialLine.first(InitialLine.size() / 2) << QStringLiteral("повреждён");
    QTest::newRow("not an object") << QByteArray("\"formats\"") << QStringLiteral("JSON-объект");
    QTest::newRow("arrays too short")
        << QByteArray(R"({"formats":["f0","f1","f2","f3","f4"],"arguments":[]})") << QStringLiteral("пять строк");
    QTest::newRow("wrong type") << QByteArray(R"({"formats":["f0","f1","f2","f3",false],"arguments":[]})")
                                << QStringLiteral("ожидалась строка");
    // The keys before the bad one must not be applied either.
    QTest::newRow("bad integer") << R"({"k7_emulation":"0","repeat":"0","wiegand":"две",)" + Arrays + "}"
                                 << QStringLiteral("\"wiegand\"");
    QTest::newRow("too big") << "{" + Arrays + "}" + QByteArray(1024 * 1024, ' ') << QStringLiteral("1 МБ");
    // A "?" in its place would be written, and saved again, as the setting.
    QTest::newRow("a letter the code page lacks")
        << QByteArray(R"({"formats":["f0","f1","Caf\u00e9","f3","f4"],"arguments":["a0","a1","a2","a3","a4"]})")
        << QStringLiteral("Ключ \"formats\", строка 3 (Mifare): в кодовой странице считывателя нет символа «é» (U+00E9).");
    QTest::newRow("an emoji, UTF-8") << "{" + Arrays + ",\"no_card\":\"\xF0\x9F\x98\x80\"}"
                                     << QStringLiteral("Ключ \"no_card\": в кодовой странице считывателя нет символа «😀»");
    // clang-format on
}

void TestSettingsFileWindow::badFilesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    editEverything();
    const WindowState before = stateOf(*form);
    chosen = dir.filePath(QStringLiteral("bad.cfg"));
    // The directory is shared, so a file from an earlier row would spoil the one that needs none.
    QFile::remove(chosen);
    // Null and empty differ here: an empty but non-null array would still create a file.
    if (!bytes.isNull())
        QVERIFY(writeFile(chosen, bytes));

    form->Button9->click();
    // One failed load gives exactly one message.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
    QCOMPARE(stateOf(*form), before);
}

// A full disk is simulated with a file-size limit; the process ignores the
// signal the limit raises, so the write fails with an error instead.
void TestSettingsFileWindow::failedSaveKeepsTheOldFile()
{
    // A directory of its own, so that the listing at the end shows just what this save left
    // behind.
    QTemporaryDir saveDir;
    chosen = saveDir.filePath(QStringLiteral("keep.cfg"));
    QVERIFY(writeFile(chosen, InitialLine));
    // Makes the new file far larger than the 4096 bytes allowed below.
    FormatStrings[CardICode] = QByteArray(20000, 'x');

    rlimit old{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    // Must come before the limit is lowered: by default this signal ends the process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers the soft limit alone. Lowering the hard one could not be undone without privileges.
    small.rlim_cur = 4096;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    form->Button8->click();
    // Restored before the checks, because a failed check returns at once and would leave the limit
    // on the rest of the run.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QDir::toNativeSeparators(chosen)), qPrintable(messages.first()));
    QCOMPARE(readAll(chosen), InitialLine);
    // Hidden files are listed too, so a leftover temporary file would be found under either kind
    // of name.
    QCOMPARE(QDir(saveDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.cfg")});
}

// A full disk takes the few bytes of a settings file without a word until
// they are flushed: the save must look at that, and say so.
void TestSettingsFileWindow::fullDiskKeepsTheOldFile()
{
    QTemporaryDir saveDir;
    FullDisk disk;
    const QString why = disk.mount(saveDir.path());
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    chosen = saveDir.filePath(QStringLiteral("keep.cfg"));
    QVERIFY(writeFile(chosen, InitialLine));
    QVERIFY(disk.fill());
    editEverything();

    form->Button8->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Не удалось сохранить файл настроек «%1»: на диске нет места.")
                                       .arg(QDir::toNativeSeparators(chosen))});
    QCOMPARE(readAll(chosen), InitialLine);
    QCOMPARE(QDir(saveDir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("keep.cfg")}));
}

// A typed character the code page lacks would be saved as "?" and pass for
// the setting; the save is refused before the dialog, naming the field.
void TestSettingsFileWindow::saveRefusesWhatTheCodePageLacks()
{
    selectTab(CardHid);
    form->Edit2->setText(QStringLiteral("b0 ✓"));
    selectTab(CardDefault);
    chosen = dir.filePath(QStringLiteral("lacks.cfg"));
    int dialogs = 0;
    FileDialog::SetHook([&](const FileDialog&) {
        ++dialogs;
        return chosen;
    });

    form->Button8->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Настройка «Аргументы (HID)»: в кодовой странице считывателя нет "
                                                  "символа «✓» (U+2713).\nФайл настроек не сохранён.")});
    QCOMPARE(dialogs, 0);
    QVERIFY(!QFile::exists(chosen));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestSettingsFileWindow)
#include "tst_settingsfile_window.moc"
