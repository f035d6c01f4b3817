// While a reader command runs, the window shows it and nothing the user does
// can open a box inside the command's wait: the controls that would start
// another command or open a modal box are disabled, the cursor is busy, and
// the first command's result comes on time. A read or a write also takes the
// setting controls out of reach, and the keyboard focus never lands on one.
// Afterwards everything is back, however the command ended. The reader is
// simulated in the port's place, on simulated time: what is tried "while
// the command waits" is tried when the reader has received the command's
// request.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/CompareDialog.h"
#include "app/Controls.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "firmware/Slip.h"
#include "sim/InProcessSimulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestBusyState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void secondClickWaitsForNothing_data();
    void secondClickWaitsForNothing();
    void everythingComesBackHoweverItEnds_data();
    void everythingComesBackHoweverItEnds();
    void keyboardFocusReturnsToTheButton_data();
    void keyboardFocusReturnsToTheButton();
    void settingsOutOfReachDuringReadAndWrite_data();
    void settingsOutOfReachDuringReadAndWrite();
    void spacePressedTwiceChangesNoSetting();
    void closingDuringReadStopsItAndCloses();
    void closeQuestionGoesWhenTheCommandEnds_data();
    void closeQuestionGoesWhenTheCommandEnds();
    void comparisonIsBusyToo_data();
    void comparisonIsBusyToo();

private:
    QPushButton* button(const QString& name) const { return form->findChild<QPushButton*>(name); }
    QList<QWidget*> controls(const QStringList& names) const;
    // Whether every command control is `enabled`.
    bool controlsEnabled(bool enabled) const;
    // Runs `act` while `command` waits on the reader: once its request is
    // out (the read's, the write's first, the upload's second block).
    void whileWaiting(const QString& command, std::function<void()> act);

    std::unique_ptr<InProcessSimulator> sim;
    TForm1* form = nullptr;
    QTemporaryDir dir;
    QString chosenFile;
    QStringList messages;
};

namespace {
// How long a message box stays open in these tests: a box opened inside a
// wait would hold the running command up this long.
constexpr int BoxOpenMs = 3000;

// Enough blocks for the upload to wait on the reader a while, even at full
// speed.
const QByteArray UploadPayload = countingPayload(100 * 262);

// The controls that start a reader command or open a modal box: the buttons,
// and the menu bar ("О программе").
const QStringList CommandButtons = {QStringLiteral("Button5"), QStringLiteral("Button3"), QStringLiteral("Button4"),
                                    QStringLiteral("Button9"), QStringLiteral("Button8"), QStringLiteral("Button6")};
const QStringList CommandControls = CommandButtons + QStringList{QStringLiteral("MenuBar")};
// The controls a read fills and a write sends.
const QStringList SettingControls = {
    QStringLiteral("CheckBox2"), QStringLiteral("CheckBox1"), QStringLiteral("ComboBox2"),
    QStringLiteral("MaskEdit2"), QStringLiteral("ComboBox4"), QStringLiteral("TabControl1"),
    QStringLiteral("Edit1"),     QStringLiteral("Edit2"),     QStringLiteral("Edit3")};
} // namespace

void TestBusyState::init()
{
    sim = std::make_unique<InProcessSimulator>();
    sim->takeThePortsPlace();
    QVERIFY_SUCCEEDED(sim->start());
    messages.clear();
    SetShowMessageHook([this](const QString& text) {
        messages << text;
        // A modal box: the window goes on while the user reads it.
        QEventLoop box;
        QTimer::singleShot(messages.size() > 1 ? BoxOpenMs : 0, &box, &QEventLoop::quit);
        box.exec();
    });
    chosenFile = dir.filePath(QStringLiteral("image.rom"));
    // Enough blocks for the upload to wait on the reader a while, even at
    // full speed.
    QVERIFY(writeFile(chosenFile, imageBytes(UploadPayload)));
    FileDialog::SetHook([this](const FileDialog&) { return chosenFile; });
    // "Загрузить", without the backup before it (its busy state is in tst_backupwindow).
    SetCheckedChoiceHook([](const QString&, const QStringList&, ChoiceCheck* backup) {
        if (backup)
            backup->checked = false;
        return 0;
    });
    form = new TForm1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->ComboBox1->setEditText(sim->portPath());
}

void TestBusyState::cleanup()
{
    delete form;
    form = nullptr;
    SetShowMessageHook({});
    SetChoiceHook({});
    FileDialog::SetHook({});
    sim.reset();
}

QList<QWidget*> TestBusyState::controls(const QStringList& names) const
{
    QList<QWidget*> found;
    for (const QString& name : names) {
        auto* control = form->findChild<QWidget*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        found << control;
    }
    return found;
}

bool TestBusyState::controlsEnabled(bool enabled) const
{
    const QList<QWidget*> buttons = controls(CommandControls);
    return std::all_of(buttons.begin(), buttons.end(), [enabled](QWidget* w) { return w->isEnabled() == enabled; });
}

void TestBusyState::whileWaiting(const QString& command, std::function<void()> act)
{
    const QByteArray request = command == QLatin1String("Button3")   ? QByteArray("ZGET\r")
                               : command == QLatin1String("Button4") ? QByteArray("ZFMT")
                                                                     : SlipFrame(UploadPayload.mid(262, 262));
    sim->whenReceived(request, std::move(act));
}

void TestBusyState::secondClickWaitsForNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("result");
    for (const char* route : {"mouse", "Space", "click()", "clicked()"}) {
        QTest::addRow("Прочитать, %s", route) << "Button3" << route << "Настройки прочитаны.";
        QTest::addRow("Записать, %s", route) << "Button4" << route << "Успешно записано.";
        QTest::addRow("Прошивка, %s", route) << "Button5" << route << "Прошивка загружена.";
    }
}

// The reader answers late; meanwhile every command control is tried by the
// route of the row. None starts anything or opens a box, and the first
// command ends as soon as the reader lets it. (During an upload "Прошивка"
// is the upload's cancel: it is tried in tst_firmwareupload.)
void TestBusyState::secondClickWaitsForNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, route);
    QFETCH(QString, result);
    // The boot loader must answer its greeting within 50 ms, so the upload
    // gets no delay: its hundred blocks keep it waiting instead.
    if (command != QLatin1String("Button5"))
        sim->setReplyDelay(command == QLatin1String("Button3") ? 400 : 60);

    const bool upload = command == QLatin1String("Button5");
    bool tried = false;
    whileWaiting(command, [&] {
        tried = true;
        QStringList others = CommandButtons;
        QStringList disabled = CommandControls;
        if (upload) {
            others.removeOne(command);
            disabled.removeOne(command);
            QVERIFY(button(command)->isEnabled());
            QCOMPARE(button(command)->text(), QStringLiteral("Прервать"));
        }
        for (QWidget* control : controls(disabled))
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QCOMPARE(form->cursor().shape(), Qt::BusyCursor);
        for (QWidget* control : controls(others)) {
            auto* target = qobject_cast<QPushButton*>(control);
            if (route == QLatin1String("mouse"))
                QTest::mouseClick(target, Qt::LeftButton);
            else if (route == QLatin1String("Space"))
                QTest::keyClick(target, Qt::Key_Space);
            else if (route == QLatin1String("click()"))
                target->click();
            else
                Q_EMIT target->clicked(); // past the disabled button, straight to its handler
        }
    });

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button(command), Qt::LeftButton);
    const qint64 took = clock.elapsed();

    QVERIFY(tried);
    QCOMPARE(messages, QStringList{result});
    // Well below the time a box opened meanwhile would have held it up.
    QVERIFY2(took < BoxOpenMs - 500, qPrintable(QString::number(took)));
    QVERIFY(controlsEnabled(true));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form->ReaderCommands.busy());
    QVERIFY(!form->COM->Active());
    QVERIFY(!form->GroupBox3->isVisible());
}

void TestBusyState::everythingComesBackHoweverItEnds_data()
{
    // clang-format off
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("port"); // "sim" for the simulator
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("file");  // what the file chooser answers
    QTest::addColumn<QString>("message");

    QTest::newRow("read, no port chosen") << "Button3" << "" << false << "" << "Устройство не выбрано.";
    QTest::newRow("read, port fails to open") << "Button3" << "/nonexistent/tty" << false << ""
                                              << "Ошибка открытия /nonexistent/tty\nПорт не найден: устройство отключено или имя неверно.";
    QTest::newRow("write, reader silent") << "Button4" << "sim" << true << "" << "Ошибка установки формата.";
    QTest::newRow("firmware, no port chosen") << "Button5" << "" << false << "image.rom" << "Устройство не выбрано.";
    QTest::newRow("firmware, chooser cancelled") << "Button5" << "sim" << false << "" << "";
    QTest::newRow("firmware, no image there") << "Button5" << "sim" << false << "missing.rom" << "*";
    QTest::newRow("check view, port fails to open") << "Button6" << "/nonexistent/tty" << false << ""
                                                    << "Ошибка открытия /nonexistent/tty\nПорт не найден: устройство отключено или имя неверно.";
    // clang-format on
}

void TestBusyState::everythingComesBackHoweverItEnds()
{
    QFETCH(QString, command);
    QFETCH(QString, port);
    QFETCH(bool, silent);
    QFETCH(QString, file);
    QFETCH(QString, message);
    form->ComboBox1->setEditText(port == QLatin1String("sim") ? sim->portPath() : port);
    sim->setSilent(silent);
    chosenFile = file.isEmpty() ? QString() : dir.filePath(file);

    QTest::mouseClick(button(command), Qt::LeftButton);

    if (message == QLatin1String("*"))
        QCOMPARE(messages.size(), 1);
    else
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(controlsEnabled(true));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form->ReaderCommands.busy());
}

void TestBusyState::keyboardFocusReturnsToTheButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
}

// A keyboard user who started a command with Space or Enter (as on every
// Windows button) finds the focus on the same button afterwards, although
// disabling it moved the focus meanwhile.
void TestBusyState::keyboardFocusReturnsToTheButton()
{
    QFETCH(int, key);
    QApplication::setActiveWindow(form);
    form->Button3->setFocus();
    QTest::keyClick(form->Button3, Qt::Key(key));
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    QCOMPARE(form->focusWidget(), form->Button3);
}

void TestBusyState::settingsOutOfReachDuringReadAndWrite_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("result");
    QTest::newRow("Прочитать") << "Button3"
                               << "Настройки прочитаны.";
    QTest::newRow("Записать") << "Button4"
                              << "Успешно записано.";
}

// What is typed or clicked during a read or a write reaches no setting: the
// read would overwrite it without a word, the write send half of it.
void TestBusyState::settingsOutOfReachDuringReadAndWrite()
{
    QFETCH(QString, command);
    QFETCH(QString, result);
    QApplication::setActiveWindow(form);
    const bool read = command == QLatin1String("Button3");
    sim->setReplyDelay(read ? 600 : 40);

    QStringList reachable;
    QStringList outOfReachAtTheMessage; // the message is read beside the values
    SetShowMessageHook([&](const QString& text) {
        messages << text;
        for (QWidget* control : controls(SettingControls + CommandControls)) {
            if (!control->isEnabled())
                outOfReachAtTheMessage << control->objectName();
        }
    });
    bool tried = false;
    whileWaiting(command, [&] {
        tried = true;
        for (QWidget* control : controls(SettingControls)) {
            if (control->isEnabled())
                reachable << control->objectName();
        }
        QTest::mouseClick(form->CheckBox2, Qt::LeftButton);
        QTest::mouseClick(form->TabControl1->tabBar(), Qt::LeftButton, {},
                          form->TabControl1->tabBar()->tabRect(CardHid).center());
        form->Edit1->setFocus();
        QTest::keyClicks(form->Edit1, QStringLiteral("typed"));
    });

    QTest::mouseClick(button(command), Qt::LeftButton);

    QVERIFY(tried);
    QCOMPARE(reachable, QStringList());
    QCOMPARE(messages, QStringList{result});
    QCOMPARE(outOfReachAtTheMessage, QStringList());
    QVERIFY(!form->CheckBox2->isChecked());
    QCOMPARE(form->TabControl1->TabIndex(), int(CardDefault));
    QVERIFY(!form->Edit1->text().contains(QStringLiteral("typed")));
    if (!read)
        QCOMPARE(sim->storedSettings(), ReaderSettings()); // the window's values, as they were
    for (QWidget* control : controls(SettingControls))
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
}

// Space starts a read from the focused "Прочитать"; pressed again while the
// read waits, it must not land on a setting (Qt hands the focus of a
// disabled button on to the next control, here "Режим совместимости").
void TestBusyState::spacePressedTwiceChangesNoSetting()
{
    QApplication::setActiveWindow(form);
    sim->setErrorReply("ZGET", "?\r"); // no dump: the read changes nothing
    sim->setReplyDelay(400);
    form->Button3->setFocus();
    QWidget* focusMeanwhile = nullptr;
    whileWaiting(QStringLiteral("Button3"), [&] {
        focusMeanwhile = QApplication::focusWidget();
        QTest::keyClick(focusMeanwhile ? focusMeanwhile : form, Qt::Key_Space);
    });

    QTest::keyClick(form->Button3, Qt::Key_Space);

    QCOMPARE(messages.size(), 1);
    QVERIFY(focusMeanwhile);
    QVERIFY2(!controls(SettingControls).contains(focusMeanwhile) && focusMeanwhile != form->Edit1
                 && focusMeanwhile != form->Edit2,
             qPrintable(focusMeanwhile->objectName()));
    QVERIFY(!form->CheckBox2->isChecked());
    QCOMPARE(form->focusWidget(), form->Button3);
}

// Closing the window while a read waits needs no question: the read stops
// at once, quietly, with the port closed, and the window closes.
void TestBusyState::closingDuringReadStopsItAndCloses()
{
    sim->setReplyDelay(1500);
    QElapsedTimer clock;
    // Closed once the request is out and the read waits: a fixed moment
    // could fall into the pauses before the port opens.
    whileWaiting(QStringLiteral("Button3"), [&] {
        clock.start();
        QVERIFY(form->close());
    });

    form->Button3->click();

    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(messages.isEmpty());
    QVERIFY(!form->isVisible());
    QVERIFY(!form->COM->Active());
    QVERIFY(!form->ReaderCommands.busy());
    QVERIFY(sim->waitForReceived("ZGET\r", 1000));
    QTest::qWait(50);
    QCOMPARE(sim->received(), QByteArray("ZGET\r"));
}

void TestBusyState::closeQuestionGoesWhenTheCommandEnds_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("result");
    QTest::newRow("Записать") << "Button4"
                              << "Успешно записано.";
    QTest::newRow("Прошивка") << "Button5"
                              << "Прошивка загружена.";
}

// Closing during a write or an upload asks whether to stop it. When the
// command ends while nobody has answered, the question goes away before the
// command's message shows (no answer could change anything any more), and
// the window closes once the message has been read.
void TestBusyState::closeQuestionGoesWhenTheCommandEnds()
{
    QFETCH(QString, command);
    QFETCH(QString, result);
    if (command == QLatin1String("Button4"))
        sim->setReplyDelay(30);
    QStringList questionsUp; // the questions still up when a message showed
    SetShowMessageHook([&](const QString& text) {
        messages << text;
        for (QMessageBox* box : form->findChildren<QMessageBox*>())
            if (box->isVisible())
                questionsUp << box->text();
    });
    QString asked;
    whileWaiting(command, [&] {
        QVERIFY(!form->close());
        auto* question = form->findChild<QMessageBox*>();
        QVERIFY(question && question->isVisible());
        asked = question->text();
    });

    QTest::mouseClick(button(command), Qt::LeftButton);

    QVERIFY(asked.endsWith(QStringLiteral("Прервать?")));
    QCOMPARE(messages, QStringList{result});
    QCOMPARE(questionsUp, QStringList());
    QTRY_VERIFY(!form->isVisible());
}

void TestBusyState::comparisonIsBusyToo_data()
{
    QTest::addColumn<QByteArray>("noCard"); // the file's
    QTest::addColumn<QByteArray>("during"); // what the reader has received then
    QTest::addColumn<QString>("result");
    QTest::newRow("its read") << QByteArray("No Card\\r\\n") << QByteArray("ZGET\r") << "Настройки совпадают с файлом.";
    QTest::newRow("its write") << QByteArray("Bye") << QByteArray("ZNOC")
                               << "Записаны, сохранены и проверены настройки из файла: Карта убрана.";
}

// "Сравнить с файлом…" reads and writes as the buttons' commands do: while
// its reader waits nothing else starts, and not the comparison again.
void TestBusyState::comparisonIsBusyToo()
{
    QFETCH(QByteArray, noCard);
    QFETCH(QByteArray, during);
    QFETCH(QString, result);
    sim->setReplyDelay(150);
    SettingValues file;
    file.text(Setting::FormatDefault) = "%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n";
    file.text(Setting::ArgumentsDefault) = "b0 b1 b2 b3 b4 b5 b6 b7";
    file.text(Setting::NoCard) = noCard;
    chosenFile = dir.filePath(QStringLiteral("site.cfg"));
    QVERIFY(writeFile(chosenFile, SettingsFileBytes(file)));
    int dialogs = 0;
    FileDialog::SetHook([&](const FileDialog&) {
        ++dialogs;
        return chosenFile;
    });
    // The comparison's table waits for the installer: the file's value is
    // ticked and written.
    QTimer meanwhile;
    connect(&meanwhile, &QTimer::timeout, this, [&] {
        if (auto* compare = qobject_cast<CompareDialog*>(QApplication::activeModalWidget())) {
            compare->Table->item(0, 0)->setCheckState(Qt::Checked);
            compare->WriteButton->click();
        }
    });
    meanwhile.start(5);
    bool tried = false;
    sim->whenReceived(during, [&] {
        tried = true;
        QVERIFY(controlsEnabled(false));
        QCOMPARE(form->cursor().shape(), Qt::BusyCursor);
        for (QWidget* control : controls(CommandButtons))
            Q_EMIT qobject_cast<QPushButton*>(control)->clicked();
        form->CompareAction->trigger();
    });

    form->CompareAction->trigger();
    meanwhile.stop();

    QVERIFY(tried);
    QCOMPARE(dialogs, 1);
    QCOMPARE(messages, QStringList{result});
    QVERIFY(controlsEnabled(true));
    QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!form->ReaderCommands.busy());
}

QTEST_MAIN(TestBusyState)
#include "tst_busystate.moc"
