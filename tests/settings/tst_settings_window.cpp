// "Прочитать" and "Записать" in the real window, offscreen, against the
// simulated reader in the port's place, on simulated time: what reaches the
// wire, what lands in the controls, every message, and that the port is
// closed before any message is shown. (The window against the reader on a
// pseudo-terminal: tst_endtoend.)

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/MaskEdit.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "fixtures/SettingFixtures.h"
#include "format/CodePage.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "settings/CommandSet.h"
#include "settings/SettingsCommands.h"
#include "sim/InProcessSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const QString MissingPort = QStringLiteral("/dev/vireo-no-such-port");

// The installers' names of every setting but `sent`, as a read lists them.
QString namesBut(const QList<Setting>& sent)
{
    QStringList names;
    for (const Setting setting : AllSettings) {
        if (!sent.contains(setting))
            names << SettingName(setting);
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readFillsEveryControlAndProfile();
    void writeSendsEveryRequestInOrder();
    void readAndWriteSurviveSplitAndSurroundedReplies();
    void writeFailureNamesTheSetting_data();
    void writeFailureNamesTheSetting();
    void silentReaderFailsTheRead();
    void staleReplyIsDiscarded();
    void readNamesWhatItCouldNotTake();
    void readNamesValuesItCannotTake_data();
    void readNamesValuesItCannotTake();
    void valueEditedDuringWriteGoesOutAsEdited();
    void commandsExcludeOneAnother();
    void unsendableValueIsRefusedBeforeThePortOpens_data();
    void unsendableValueIsRefusedBeforeThePortOpens();
    void portProblems_data();
    void portProblems();
    void portLossEndsTheCommand_data();
    void portLossEndsTheCommand();
    void readWithoutSettingsChangesNothing_data();
    void readWithoutSettingsChangesNothing();
    void readThroughAFlood();
    void storeWaitsAfterTheLastAcknowledgement();
    void closingDuringWriteAsksFirst_data();
    void closingDuringWriteAsksFirst();

private:
    void putIntoWindow(const ReaderSettings& s);
    void verifyWindowHolds(const ReaderSettings& s);
    void setPortText(const QString& text) { form->ComboBox1->setEditText(text); }

    std::unique_ptr<InProcessSimulator> sim;
    TForm1* form = nullptr;
    QStringList messages;
    QList<bool> portOpenAtMessage;
};

void TestSettingsWindow::init()
{
    FormatStrings = {QByteArray(DefaultFormatString), {}, {}, {}, {}};
    ArgumentLists = {QByteArray(DefaultArgumentList), {}, {}, {}, {}};
    sim = std::make_unique<InProcessSimulator>();
    sim->takeThePortsPlace();
    QVERIFY_SUCCEEDED(sim->start());
    form = new TForm1;
    messages.clear();
    portOpenAtMessage.clear();
    SetShowMessageHook([this](const QString& text) {
        messages << text;
        portOpenAtMessage << form->COM->Active();
    });
    setPortText(sim->portPath());
}

void TestSettingsWindow::cleanup()
{
    SetShowMessageHook({});
    SetAskHook({});
    delete form;
    form = nullptr;
    sim.reset();
}

void TestSettingsWindow::putIntoWindow(const ReaderSettings& s)
{
    FormatStrings = s.formats;
    ArgumentLists = s.arguments;
    const SettingValues values = ValuesOf(s);
    for (const Setting setting : AllSettings) {
        QWidget* control = form->SettingControl[setting];
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(*values.number(setting) != 0);
        else if (auto* list = qobject_cast<QComboBox*>(control))
            list->setCurrentIndex(*values.number(setting));
        else if (auto* masked = qobject_cast<MaskEdit*>(control))
            masked->SetText(FromAnsi(values.text(setting)));
        else if (auto* field = qobject_cast<QLineEdit*>(control))
            field->setText(FromAnsi(values.text(setting)));
    }
}

void TestSettingsWindow::verifyWindowHolds(const ReaderSettings& s)
{
    QCOMPARE(FormatStrings, s.formats);
    QCOMPARE(ArgumentLists, s.arguments);
    QCOMPARE(form->TabControl1->TabIndex(), 0);
    QCOMPARE(form->Edit1->text(), FromAnsi(s.formats[0]));
    QCOMPARE(form->Edit2->text(), FromAnsi(s.arguments[0]));
    const SettingValues values = ValuesOf(s);
    for (const Setting setting : AllSettings) {
        const QWidget* control = form->SettingControl[setting];
        bool holds = true;
        if (const auto* box = qobject_cast<const QCheckBox*>(control))
            holds = box->isChecked() == (*values.number(setting) != 0);
        else if (const auto* list = qobject_cast<const QComboBox*>(control))
            holds = list->currentIndex() == *values.number(setting);
        else if (const auto* masked = qobject_cast<const MaskEdit*>(control))
            holds = ToAnsi(masked->EditText()).replace('-', QByteArray()) == values.text(setting);
        else if (const auto* field = qobject_cast<const QLineEdit*>(control))
            holds = field->text() == FromAnsi(values.text(setting));
        QVERIFY2(holds, Mnemonic(setting).constData());
    }
}

void TestSettingsWindow::readFillsEveryControlAndProfile()
{
    ReaderSettings s = DistinctSettings();
    s.byteOrder = "0123_567"; // shown through the field's mask, gap and all
    sim->setSettings(s);
    form->TabControl1->tabBar()->setCurrentIndex(2); // Mifare

    form->Button3->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    QCOMPARE(sim->received(), QByteArray("ZGET\r"));
    verifyWindowHolds(s);
    QCOMPARE(form->MaskEdit2->EditText(), QStringLiteral("0-1-2-3-_-5-6-7"));
}

void TestSettingsWindow::writeSendsEveryRequestInOrder()
{
    const ReaderSettings s = DistinctSettings();
    putIntoWindow(s);
    form->TabControl1->tabBar()->setCurrentIndex(3); // the selected tab changes nothing

    form->Button4->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Успешно записано.")});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    QCOMPARE(sim->received(), WriteRequests(s).join());
    QCOMPARE(sim->storeCount(), 1);
    QCOMPARE(sim->storedSettings(), s);
}

// Replies cut into pieces and wrapped in other text still complete their
// requests; a reader's settings go through the window and back unchanged.
void TestSettingsWindow::readAndWriteSurviveSplitAndSurroundedReplies()
{
    const ReaderSettings s = DistinctSettings();
    sim->setSettings(s);
    sim->setChunking(3, 1);
    sim->setSurround("..", "~~");

    form->Button3->click();
    verifyWindowHolds(s);

    sim->setSettings(ReaderSettings());
    sim->clearReceived();
    form->Button4->click();

    // The text in front of the dump glues onto its first item, the version.
    QCOMPARE(messages, (QStringList{QStringLiteral("Настройки прочитаны.\nВ ответе считывателя есть неизвестные "
                                                   "элементы, они пропущены: «..ZVER1.0»."),
                                    QStringLiteral("Успешно записано.")}));
    QCOMPARE(sim->received(), WriteRequests(s).join());
    QCOMPARE(sim->storedSettings(), s);
    QVERIFY(!form->COM->Active());
}

void TestSettingsWindow::writeFailureNamesTheSetting_data()
{
    // clang-format off
    QTest::addColumn<int>("failing"); // index of the unacknowledged request
    QTest::addColumn<QString>("message");

    const char* const rows[][2] = {
        {"ZFMT", "Ошибка установки формата."},   {"ZARG", "Ошибка установки аргументов."},
        {"ZFME", "Ошибка установки формата."},   {"ZARE", "Ошибка установки аргументов."},
        {"ZFMM", "Ошибка установки формата."},   {"ZARM", "Ошибка установки аргументов."},
        {"ZFMH", "Ошибка установки формата."},   {"ZARH", "Ошибка установки аргументов."},
        {"ZFMI", "Ошибка установки формата."},   {"ZARI", "Ошибка установки аргументов."},
        {"ZNOC", "Ошибка установки NOC."},       {"ZWGD", "Ошибка установки Wiegand."},
        {"ZDIR", "Ошибка установки режима совместимости."},
        {"ZBOR", "Ошибка установки byteorder."}, {"ZRPT", "Ошибка установки повтора."},
        {"ZNET", "Ошибка установки сети."},      {"ZSAV", "Ошибка сохранения."},
    };
    const QList<QByteArray> requests = WriteRequests(ReaderSettings());
    for (const auto& [mnemonic, message] : rows) {
        const auto at = std::find_if(requests.begin(), requests.end(),
                                     [&](const QByteArray& request) { return request.startsWith(mnemonic); });
        QTest::newRow(mnemonic) << int(at - requests.begin()) << QString::fromUtf8(message);
    }
    // clang-format on
}

// The reader answers the request with an error: that counts as silence.
void TestSettingsWindow::writeFailureNamesTheSetting()
{
    QFETCH(int, failing);
    QFETCH(QString, message);
    const QList<QByteArray> requests = WriteRequests(ReaderSettings());
    const QByteArray mnemonic = requests[failing].left(4);
    sim->setErrorReply(mnemonic, mnemonic + "1\r\n");

    form->Button4->click();

    QCOMPARE(messages, QStringList{message});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    QCOMPARE(sim->received(), requests.mid(0, failing + 1).join()); // nothing after it
    QCOMPARE(sim->storeCount(), 0);
}

void TestSettingsWindow::silentReaderFailsTheRead()
{
    sim->setSilent(true);
    form->Button3->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Ошибка чтения формата.")});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    verifyWindowHolds(ReaderSettings()); // the window's start values, unchanged
}

// An acknowledgement sent before the write began must not stand in for the
// one the reader does not send. (Sent while no port is open, the line drops
// it; one that reaches an open port early is purged -- see the exchange's
// own test.)
void TestSettingsWindow::staleReplyIsDiscarded()
{
    sim->sendRaw("ZFMT0\r\n");
    sim->setErrorReply("ZFMT", "ZFMT1\r\n");

    form->Button4->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Ошибка установки формата.")});
    QCOMPARE(sim->received(), WriteRequests(ReaderSettings()).first());
}

// A reader that sends a Wiegand variant the list lacks, a network mode off
// its list, an item of no known setting, and lacks twelve settings: all of
// it is named after "Настройки прочитаны.", and nothing the reader did not
// send passes for its value.
void TestSettingsWindow::readNamesWhatItCouldNotTake()
{
    sim->setVerbatimDump("ZVER1\tZWGD99\tZNET7\tZXYZ1\tZRPT1\tZNOCx\r\n");
    form->ComboBox2->setCurrentIndex(2);

    form->Button3->click();

    QCOMPARE(messages,
             QStringList{QStringLiteral("Настройки прочитаны.\n"
                                        "Считыватель не прислал настройки: %1.\n"
                                        "Считыватель прислал недопустимые значения: Wiegand «99», Сетевой режим «7».\n"
                                        "В ответе считывателя есть неизвестные элементы, они пропущены: «ZXYZ1».")
                             .arg(namesBut({Setting::Wiegand, Setting::Network, Setting::Repeat, Setting::NoCard}))});
    QVERIFY(!form->COM->Active());
    QVERIFY(form->CheckBox1->isChecked());
    QCOMPARE(form->Edit3->text(), QStringLiteral("x"));
    QCOMPARE(form->ComboBox2->currentIndex(), 2);  // a variant the list lacks changes nothing
    QCOMPARE(form->ComboBox4->currentIndex(), -1); // a mode off the list selects none
}

// Values too short or of no digit: named, never a character's code taken
// for the value.
void TestSettingsWindow::readNamesValuesItCannotTake_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("named");
    QTest::newRow("network of a letter") << QByteArray("ZNETx") << QStringLiteral("Сетевой режим «x»");
    QTest::newRow("network without a value") << QByteArray("ZNET") << QStringLiteral("Сетевой режим «»");
    QTest::newRow("Wiegand of one digit") << QByteArray("ZWGD3") << QStringLiteral("Wiegand «3»");
    QTest::newRow("compatibility without a value") << QByteArray("ZDIR") << QStringLiteral("Режим совместимости «»");
}

void TestSettingsWindow::readNamesValuesItCannotTake()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, named);
    ReaderSettings s = DistinctSettings();
    sim->setSettings(s);
    // The reader's own dump, the item after its setting's: the later one counts.
    sim->setVerbatimDump(DumpOf(s).chopped(2) + '\t' + item + "\r\n");

    form->Button3->click();

    QCOMPARE(
        messages,
        QStringList{QStringLiteral("Настройки прочитаны.\nСчитыватель прислал недопустимые значения: %1.").arg(named)});
    const bool network = item.startsWith("ZNET");
    QCOMPARE(form->ComboBox4->currentIndex(), network ? -1 : s.network);
    QCOMPARE(form->ComboBox2->currentIndex(), *ChoiceOfWireNumber(Setting::Wiegand, s.wiegandBits));
    QVERIFY(form->CheckBox2->isChecked());
}

// Each value is read when its request is formed.
void TestSettingsWindow::valueEditedDuringWriteGoesOutAsEdited()
{
    sim->setReplyDelay(40);
    sim->whenReceived("ZFMT", [this] { form->Edit3->setText(QStringLiteral("edited")); });

    form->Button4->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Успешно записано.")});
    QVERIFY(sim->received().contains("\rZNOCedited\r"));
}

// A second reader command during a wait does not start (its button is
// disabled); the first one ends as if nothing had happened.
void TestSettingsWindow::commandsExcludeOneAnother()
{
    sim->setReplyDelay(300);
    sim->whenReceived("ZGET\r", [this] { form->Button4->click(); });

    form->Button3->click();

    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    QCOMPARE(sim->received(), QByteArray("ZGET\r"));
    QVERIFY(!form->COM->Active());
    QVERIFY(!form->ReaderCommands.busy());
}

void TestSettingsWindow::unsendableValueIsRefusedBeforeThePortOpens_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");

    QTest::newRow("format over 250 bytes") << 0 << QStringLiteral("Настройка «Строка формата (HID)» длиннее 250 байт.");
    QTest::newRow("TAB in an argument list")
        << 1 << QStringLiteral("Настройка «Аргументы (Em Marine)» содержит табуляцию или перевод строки.");
    QTest::newRow("CR in the Default format")
        << 2 << QStringLiteral("Настройка «Строка формата (Default)» содержит табуляцию или перевод строки.");
    QTest::newRow("TAB in the no-card text")
        << 3 << QStringLiteral("Настройка «Карта убрана» содержит табуляцию или перевод строки.");
    QTest::newRow("no Wiegand entry") << 4 << QStringLiteral("Настройка «Wiegand»: значение не выбрано.");
    QTest::newRow("typed network text") << 5 << QStringLiteral("Настройка «Сетевой режим»: значение не выбрано.");
    // Never a "?" for a character the code page lacks: not for the field
    // shown, nor for a profile typed on a tab left since.
    QTest::newRow("letter typed into the no-card text")
        << 6 << QStringLiteral("Настройка «Карта убрана»: в кодовой странице считывателя нет символа «é» (U+00E9).");
    QTest::newRow("emoji pasted into another tab's format")
        << 7
        << QStringLiteral(
               "Настройка «Строка формата (Mifare)»: в кодовой странице считывателя нет символа «😀» (U+1F600).");
    // What the preview marks as wrong, on any tab, is not written.
    QTest::newRow("argument list with an error")
        << 8 << QStringLiteral("Настройка «Аргументы (HID)» содержит ошибку: Error char in arg.");
    QTest::newRow("format with an unknown conversion")
        << 9 << QStringLiteral("Настройка «Строка формата (iCode)» содержит ошибку: Error conversion %s.");
    QTest::newRow("byte order with a 9 and gaps")
        << 10
        << QStringLiteral("Настройка «Порядок байт» должна состоять из восьми цифр от 0 до 7, а в ней «997_____».");
}

// A port that cannot be opened shows that the values are checked first.
void TestSettingsWindow::unsendableValueIsRefusedBeforeThePortOpens()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    switch (fault) {
    case 0:
        FormatStrings[3] = QByteArray(251, 'x');
        break;
    case 1:
        ArgumentLists[1] = "b0\tb1";
        break;
    case 2:
        FormatStrings[0] = "%02X\r";
        break;
    case 3:
        form->Edit3->setText(QStringLiteral("No\tCard"));
        break;
    case 4:
        form->ComboBox2->setCurrentIndex(-1);
        break;
    case 5:
        form->ComboBox4->setEditText(QStringLiteral("Сеть 5"));
        break;
    case 6:
        QTest::keyClicks(form->Edit3, QStringLiteral(" Caf"));
        QTest::sendKeyEvent(QTest::Click, form->Edit3, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
        QCOMPARE(form->Edit3->text(), QStringLiteral("No Card\\r\\n Café"));
        break;
    case 7:
        form->TabControl1->tabBar()->setCurrentIndex(2); // Mifare
        QApplication::clipboard()->setText(QStringLiteral("M:%02X 😀"));
        QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FormatStrings[2], QByteArray("M:%02X ?"));
        form->TabControl1->tabBar()->setCurrentIndex(0);
        break;
    case 8:
        form->TabControl1->tabBar()->setCurrentIndex(3); // HID
        QTest::keyClicks(form->Edit2, QStringLiteral("b1 zz"));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("Error char in arg"));
        form->TabControl1->tabBar()->setCurrentIndex(0);
        break;
    case 9:
        form->TabControl1->tabBar()->setCurrentIndex(4); // iCode
        QTest::keyClicks(form->Edit1, QStringLiteral("%s"));
        QCOMPARE(form->Memo1->toPlainText(), QStringLiteral("Error conversion %s"));
        break;
    case 10:
        form->MaskEdit2->SetText(QStringLiteral("997"));
        QCOMPARE(form->MaskEdit2->EditText(), QStringLiteral("9-9-7-_-_-_-_-_"));
        break;
    }
    setPortText(MissingPort);

    form->Button4->click();

    QCOMPARE(messages, QStringList{message});
    QVERIFY(!form->COM->Active());
}

void TestSettingsWindow::portProblems_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("portText");
    QTest::addColumn<QString>("message");

    const QString openError = QStringLiteral("Ошибка открытия ") + MissingPort
                              + QStringLiteral("\nПорт не найден: устройство отключено или имя неверно.");
    const QString noDevice = QStringLiteral("Устройство не выбрано.");
    QTest::newRow("read, missing port") << false << MissingPort + QStringLiteral(" Считыватель 1") << openError;
    QTest::newRow("write, missing port") << true << MissingPort << openError;
    QTest::newRow("read, no port text") << false << QString() << noDevice;
    QTest::newRow("write, no port text") << true << QString() << noDevice;
}

void TestSettingsWindow::portProblems()
{
    QFETCH(bool, write);
    QFETCH(QString, portText);
    QFETCH(QString, message);
    setPortText(portText);
    form->TabControl1->tabBar()->setCurrentIndex(2);

    (write ? form->Button4 : form->Button3)->click();

    QCOMPARE(messages, QStringList{message});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    QCOMPARE(form->TabControl1->TabIndex(), write ? 2 : 0); // a read selects Default first
    QVERIFY(sim->received().isEmpty());
}

void TestSettingsWindow::portLossEndsTheCommand_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("pulledAt");
    QTest::newRow("read, at the dump request") << false << QByteArray("ZGET\r");
    QTest::newRow("write, halfway") << true << QByteArray("ZARM\r");
    QTest::newRow("write, at the store request") << true << QByteArray("ZSAV\r");
}

// The adapter pulled during a command: the command ends at once with the
// message that the port is gone -- not one that blames the reader -- the
// port is closed, and the next command works once the adapter is back.
void TestSettingsWindow::portLossEndsTheCommand()
{
    QFETCH(bool, write);
    QFETCH(QByteArray, pulledAt);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    sim->stop();
    QVERIFY_SUCCEEDED(sim->start(link));
    setPortText(link);
    sim->hangUpWhenReceived(pulledAt);

    QElapsedTimer clock;
    clock.start();
    (write ? form->Button4 : form->Button3)->click();

    // Waiting for the reader would take 1 s (write) or 5 s (read).
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(link) && messages.first().contains(QStringLiteral("потеряна")),
             qPrintable(messages.first()));
    QVERIFY(!form->COM->Active());
    QVERIFY(sim->received().endsWith(pulledAt));
    QCOMPARE(sim->storeCount(), 0);
    if (!write)
        verifyWindowHolds(ReaderSettings());

    QVERIFY_SUCCEEDED(sim->start(link));
    messages.clear();
    (write ? form->Button4 : form->Button3)->click();
    QCOMPARE(messages, QStringList{QString::fromUtf8(write ? SettingsWrittenMessage : SettingsReadMessage)});
}

void TestSettingsWindow::readWithoutSettingsChangesNothing_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    const QString noSettings = QString::fromUtf8(NoSettingsMessage);
    QTest::newRow("error text") << QByteArray("ERR\r\n") << noSettings;
    QTest::newRow("bare CR") << QByteArray("\r") << noSettings;
    QTest::newRow("card line came first") << QByteArray("11 22 33 44 55 66 77 88\r\nZVER1.0\tZWGD34\r\n")
                                          << noSettings;
    // The reader's own dump, holding nothing to change; and saying so.
    QTest::newRow("version alone") << QByteArray("ZVER1.0\r\n")
                                   << QString::fromUtf8(SettingsReadMessage)
                                          + QStringLiteral("\nСчитыватель не прислал настройки: %1.").arg(namesBut({}));
    // clang-format on
}

// An answer without a single setting is no reading: the window keeps what
// it holds instead of passing it off as the reader's.
void TestSettingsWindow::readWithoutSettingsChangesNothing()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    sim->setVerbatimDump(answer);

    form->Button3->click();

    QCOMPARE(messages, QStringList{message});
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    QVERIFY(!form->COM->Active());
    verifyWindowHolds(ReaderSettings());
}

// A reader that floods the line (or a USB device that ignores the baud rate)
// and answers late: the dump is still found, and only a bounded tail of the
// flood is kept.
void TestSettingsWindow::readThroughAFlood()
{
    const ReaderSettings s = DistinctSettings();
    sim->setSettings(s);
    sim->setFlood(true);
    sim->setReplyDelay(300);

    form->Button3->click();

    // The flood in front of the dump glues onto its first item.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QString::fromUtf8(SettingsReadMessage)
                                         + QStringLiteral("\nВ ответе считывателя есть неизвестные элементы, они "
                                                          "пропущены: «"))
                 && messages.first().contains(QStringLiteral("FLOOD 0123456789")),
             qPrintable(messages.first()));
    QCOMPARE(messages.first().count(u'\n'), 1);
    // The box does not hold the port open while the flood goes on.
    QCOMPARE(portOpenAtMessage, QList<bool>{false});
    verifyWindowHolds(s);
    // Far more came than is kept.
    QCOMPARE(form->Exchange->ReceivedText.size(), CommandExchange::ReceivedTextLimit);
    QVERIFY(form->Exchange->ReceivedText.contains("FLOOD 0123456789"));
}

// The reader needs 100 ms after the last setting before it stores them; on
// the line, not only in the program.
void TestSettingsWindow::storeWaitsAfterTheLastAcknowledgement()
{
    form->Button4->click();
    QCOMPARE(messages, QStringList{QString::fromUtf8(SettingsWrittenMessage)});

    const QList<QByteArray> requests = WriteRequests(ReaderSettings());
    const QByteArray last = AcknowledgementOf(requests.at(requests.size() - 2));
    qint64 lastAcknowledgement = -1;
    qint64 store = -1;
    for (const LineEvent& event : sim->lineLog()) {
        if (event.sentByReader && event.bytes.contains(last))
            lastAcknowledgement = event.lastByteNs;
        else if (!event.sentByReader && event.bytes.contains("ZSAV\r"))
            store = event.firstByteNs;
    }
    QVERIFY(lastAcknowledgement >= 0 && store >= 0);
    QVERIFY2(store - lastAcknowledgement >= 100 * 1000000LL,
             qPrintable(QStringLiteral("%1 ns").arg(store - lastAcknowledgement)));
}

void TestSettingsWindow::closingDuringWriteAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirmed: the write stops, the window closes") << QStringLiteral("yes");
    QTest::newRow("declined: the write goes on, the window stays") << QStringLiteral("no");
    QTest::newRow("unanswered: the write ends, the window closes") << QStringLiteral("none");
    QTest::newRow("confirmed in the box") << QStringLiteral("box");
}

// Closing the window during a write asks first, and the question holds up
// nothing: the write goes on while it is up.
void TestSettingsWindow::closingDuringWriteAsksFirst()
{
    QFETCH(QString, answer);
    const bool box = answer == QLatin1String("box");
    QStringList questions;
    Answer pending;
    if (!box) {
        SetAskHook([&](const QString& question, Answer answered) {
            questions << question;
            pending = std::move(answered);
        });
    }
    form->show();
    sim->setReplyDelay(50); // the write takes about a second
    // Asked a third of the way, answered a few requests later.
    sim->whenReceived("ZARM", [&] {
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
    });
    if (answer != QLatin1String("none")) {
        sim->whenReceived("ZARI", [&] {
            if (!box) {
                pending(answer == QLatin1String("yes"));
                return;
            }
            // A window-modal question, open while the write goes on.
            auto* question = form->findChild<QMessageBox*>();
            QVERIFY(question && question->isVisible());
            QCOMPARE(question->windowModality(), Qt::WindowModal);
            questions << question->text();
            question->button(QMessageBox::Yes)->click();
        });
    }

    QElapsedTimer clock;
    clock.start();
    form->Button4->click();

    QCOMPARE(questions, QStringList{QStringLiteral("Идёт запись настроек в считыватель. Прервать?")});
    QVERIFY(!form->COM->Active());
    if (answer == QLatin1String("yes") || box) {
        QVERIFY(messages.isEmpty());
        QVERIFY(clock.elapsed() < 1000);
        const QByteArray sent = sim->received();
        QVERIFY(sent.endsWith('\n') || sent.endsWith('\r')); // no request cut short
        QTest::qWait(100);
        QCOMPARE(sim->received(), sent); // and none after it
        QCOMPARE(sim->storeCount(), 0);
    } else {
        QCOMPARE(messages, QStringList{QString::fromUtf8(SettingsWrittenMessage)});
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
    if (answer == QLatin1String("no")) {
        QTest::qWait(100);
        QVERIFY(form->isVisible());
        QVERIFY(form->close()); // idle: closes at once, without a question
        QCOMPARE(questions.size(), 1);
    } else {
        QTRY_VERIFY(!form->isVisible());
    }
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
