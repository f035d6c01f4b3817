// "Проверка" in the real window, offscreen, against the simulated reader in
// the port's place, on simulated time (its card lines come as the test lets
// time pass): what the reader sends shows up in the terminal, what the
// installer types reaches the reader, the other reader commands keep their
// hands off the line while the view is on, and the terminal's context menu
// copies, saves, shows hex and times, and logs the session.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "check/TerminalView.h"
#include "link/CommandExchange.h"
#include "sim/InProcessSimulator.h"

#include "FullDisk.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

class TestCheckView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readerOutputAppearsInOrder();
    void typedKeysReachTheReader();
    void textFillsTheFrame();
    void offAndOnAgainKeepsEarlierOutput();
    void failedOpenLeavesTheViewOff_data();
    void failedOpenLeavesTheViewOff();
    void readerCommandsAreRefusedWhileOn_data();
    void readerCommandsAreRefusedWhileOn();
    void portLossShowsInTheTerminal();
    void contextMenuCopiesTheSelection();
    void saveOutputWritesWhatTheReaderSent();
    void hexViewAndTimestampsChangeOnlyTheView();
    void sessionLogKeepsWritingUntilSwitchedOff();
    void fileFailuresAreReported();
    void fullDiskChangesNoFile();

private:
    void verifyOn(bool portOpen);
    void verifyOff();
    QAction* menuAction(const char* name) const;
    // Opens the terminal's context menu as a right click does, notes its
    // entries ("-" for a separator) and clicks `entry` (none: closes it).
    QStringList chooseFromMenu(const QString& entry);

    std::unique_ptr<InProcessSimulator> sim;
    TForm1* form = nullptr;
    QStringList messages;
};

void TestCheckView::init()
{
    FormatStrings = {QByteArray(DefaultFormatString), {}, {}, {}, {}};
    ArgumentLists = {QByteArray(DefaultArgumentList), {}, {}, {}, {}};
    sim = std::make_unique<InProcessSimulator>();
    sim->takeThePortsPlace();
    QVERIFY_SUCCEEDED(sim->start());
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
    FileDialog::SetHook([](const FileDialog&) {
        QTest::qFail("no file chooser may open", __FILE__, __LINE__);
        return QString();
    });
    form = new TForm1;
    form->show();
    form->ComboBox1->setEditText(sim->portPath());
}

void TestCheckView::cleanup()
{
    delete form;
    form = nullptr;
    SetShowMessageHook({});
    FileDialog::SetHook({});
    SetAskHook({});
    sim.reset();
}

QAction* TestCheckView::menuAction(const char* name) const
{
    return form->TERM->findChild<QAction*>(QLatin1String(name));
}

QStringList TestCheckView::chooseFromMenu(const QString& entry)
{
    QStringList entries;
    QTimer inMenu; // dies with this function: never fires after it
    inMenu.setSingleShot(true);
    connect(&inMenu, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (action->text() == entry)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    inMenu.start(100);
    const QPoint at(20, 20);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, form->TERM->mapToGlobal(at));
    QApplication::sendEvent(form->TERM, &click); // returns when the menu has closed
    return entries;
}

void TestCheckView::verifyOn(bool portOpen)
{
    QVERIFY(form->GroupBox2->isHidden());
    QVERIFY(!form->GroupBox3->isHidden());
    QCOMPARE(form->Button6->text(), QStringLiteral("OK"));
    QVERIFY(form->COM->HasDataSink());
    QCOMPARE(form->COM->Active(), portOpen);
}

void TestCheckView::verifyOff()
{
    QVERIFY(!form->GroupBox2->isHidden());
    QVERIFY(form->GroupBox3->isHidden());
    QCOMPARE(form->Button6->text(), QStringLiteral("Проверка"));
    QVERIFY(!form->COM->HasDataSink());
    QVERIFY(!form->COM->Active());
}

void TestCheckView::readerOutputAppearsInOrder()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QCOMPARE(form->focusWidget(), form->TERM);
    QVERIFY(messages.isEmpty());

    // Colour and cursor sequences are carried out, not shown.
    sim->sendRaw("\xCA\xE0\xF0\xF2\xE0 \x1b[31mred\x1b[0m\r\n\x1b[5C>\x1b[1D<\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().mid(0, 3), (QStringList{"Карта red", "     <", ""}));
    QCOMPARE(form->TERM->foregroundAt(0, 0), QColor(Qt::white));
    QCOMPARE(form->TERM->backgroundAt(0, 0), QColor(Qt::black));
    QVERIFY(form->TERM->foregroundAt(0, 6) != QColor(Qt::white));

    // The reader's own card lines, as it prints them with its profiles.
    sim->setCardLines(30);
    sim->advance(100);
    QCOMPARE(form->TERM->visibleLines().mid(2, 3),
             (QStringList{"11 22 33 44 55 66 77 88", "No Card", "11 22 33 44 55 66 77 88"}));
    sim->setCardLines(0);
    // None of it reached the exchange.
    QVERIFY(form->Exchange->ReceivedText.isEmpty());
}

void TestCheckView::typedKeysReachTheReader()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QTest::keyClicks(form->TERM, QStringLiteral("abc"));
    QTest::keyClick(form->TERM, Qt::Key_Return);
    QTRY_COMPARE(sim->received(), QByteArray("abc\r\n"));
    QTest::qWait(50); // and nothing more follows
    QCOMPARE(sim->received(), QByteArray("abc\r\n"));
    // The reader's answer to the line follows on the next line.
    QCOMPARE(form->TERM->visibleLines().first(), QStringLiteral("abc"));
    for (int col : {0, 1, 2})
        QCOMPARE(form->TERM->foregroundAt(0, col), QColor(0, 255, 0));
}

// Seventeen full rows of the reader's text cover the black frame, right to
// its edges but for a margin and, at the right, the scroll bar's column.
void TestCheckView::textFillsTheFrame()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QByteArray rows;
    for (int row = 0; row < TerminalView::Rows; ++row)
        rows += QByteArray(TerminalView::Columns, 'M') + (row + 1 < TerminalView::Rows ? "\r\n" : "");
    sim->sendRaw(rows);
    QTRY_COMPARE(form->TERM->visibleLines().last(), QString(TerminalView::Columns, QLatin1Char('M')));
    const QImage image = form->TERM->grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 100)
                ink |= QRect(x, y, 1, 1);
        }
    }
    const QRect frame = form->TERM->rect();
    QVERIFY2(ink.left() - frame.left() <= 6 && frame.right() - ink.right() <= 18 && ink.top() - frame.top() <= 6
                 && frame.bottom() - ink.bottom() <= 8,
             qPrintable(QStringLiteral("ink %1,%2 to %3,%4 in %5 x %6")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(frame.width())
                            .arg(frame.height())));
}

void TestCheckView::offAndOnAgainKeepsEarlierOutput()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    sim->sendRaw("before\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("before"));

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOff();
    QCOMPARE(form->TERM->visibleLines().first(), QStringLiteral("before"));

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    sim->sendRaw("after\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().mid(0, 3), (QStringList{"before", "after", ""}));
    QVERIFY(messages.isEmpty());
}

void TestCheckView::failedOpenLeavesTheViewOff_data()
{
    // clang-format off
    QTest::addColumn<QString>("portText");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty port text") << QString() << QStringLiteral("Ошибка открытия \nПорт не выбран.");
    QTest::newRow("no such port")
        << QStringLiteral("/dev/vireo-no-such-port")
        << QStringLiteral("Ошибка открытия /dev/vireo-no-such-port\nПорт не найден: устройство отключено или имя неверно.");
    // clang-format on
}

// A port that does not open: the installer is told once the port is closed
// again, the editor stays, and the terminal neither shows the earlier
// session as if it were live nor echoes keys that go nowhere. Clicked
// again, the same happens again; with the port back, the view comes on.
void TestCheckView::failedOpenLeavesTheViewOff()
{
    QFETCH(QString, portText);
    QFETCH(QString, message);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    sim->sendRaw("earlier session\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("earlier session"));
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOff();

    form->ComboBox1->setEditText(portText);
    form->Edit4->setText(QStringLiteral("/tmp/reader.rom"));
    QStringList stateWhenTold;
    SetShowMessageHook([&](const QString& text) {
        messages << text;
        stateWhenTold << QStringLiteral("shown %1, open %2")
                             .arg(form->GroupBox3->isVisible())
                             .arg(form->COM->Active() || form->COM->HasDataSink());
    });
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QCOMPARE(messages, QStringList(click, message));
        QCOMPARE(stateWhenTold, QStringList(click, QStringLiteral("shown 0, open 0")));
        verifyOff();
        QVERIFY(form->Edit4->text().isEmpty());
        QVERIFY(!form->ReaderCommands.busy());
    }
    QTest::keyClick(form->TERM, Qt::Key_Q);
    QCOMPARE(form->TERM->visibleLines().mid(0, 2), (QStringList{"earlier session", ""}));

    form->ComboBox1->setEditText(sim->portPath());
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QCOMPARE(messages.size(), 2);
    QTest::keyClick(form->TERM, Qt::Key_Z);
    QTRY_COMPARE(sim->received(), QByteArray("z"));
}

void TestCheckView::readerCommandsAreRefusedWhileOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Прочитать") << QStringLiteral("Button3");
    QTest::newRow("Записать") << QStringLiteral("Button4");
    QTest::newRow("Прошивка") << QStringLiteral("Button5");
}

// With the terminal taking every byte, a command that waits for the reader
// would blame the reader for a reply it never got to see.
void TestCheckView::readerCommandsAreRefusedWhileOn()
{
    QFETCH(QString, button);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);

    QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(messages, QStringList{QString::fromUtf8(CheckViewOnMessage)});
    QTest::qWait(100);
    QVERIFY(sim->received().isEmpty());
    verifyOn(true);

    // The view still works, and once it is off the command runs.
    sim->sendRaw("still here\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("still here"));
    if (button == QStringLiteral("Button3")) {
        QTest::mouseClick(form->Button6, Qt::LeftButton);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(messages,
                 (QStringList{QString::fromUtf8(CheckViewOnMessage), QStringLiteral("Настройки прочитаны.")}));
        QVERIFY(sim->received().startsWith("ZGET\r"));
    }
}

// The adapter pulled while the view is on: the terminal says so on a line of
// its own, typing goes nowhere and is not echoed, "OK" switches off as ever,
// and once the adapter is back the view works again.
void TestCheckView::portLossShowsInTheTerminal()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    sim->stop();
    QVERIFY_SUCCEEDED(sim->start(link));
    form->ComboBox1->setEditText(link);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    sim->sendRaw("card");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("card"));

    sim->stop();
    QTRY_VERIFY(!form->COM->Active());
    const QStringList lines = form->TERM->visibleLines();
    QCOMPARE(lines.first(), QStringLiteral("card"));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Связь с портом")), qPrintable(lines.join('|')));
    QVERIFY2(lines.join(QString()).remove(QLatin1Char(' ')).contains(link + QStringLiteral("потеряна")),
             qPrintable(lines.join('|')));
    QVERIFY(messages.isEmpty());
    QTest::keyClicks(form->TERM, QStringLiteral("ab"));
    QCOMPARE(form->TERM->visibleLines(), lines);

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOff();
    QVERIFY_SUCCEEDED(sim->start(link));
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QTest::keyClicks(form->TERM, QStringLiteral("z"));
    QTRY_VERIFY(sim->received().contains("z"));
    QVERIFY(messages.isEmpty());
}

void TestCheckView::contextMenuCopiesTheSelection()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    sim->sendRaw("11 22 33 44 55 66 77 88\r\nNo Card\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().mid(0, 2), (QStringList{"11 22 33 44 55 66 77 88", "No Card"}));
    QApplication::clipboard()->clear();

    const QStringList entries = chooseFromMenu(QStringLiteral("Выделить всё"));
    QCOMPARE(entries,
             (QStringList{"Копировать", "Выделить всё", "-", "Очистить", "-", "Отметки времени",
                          "Шестнадцатеричный вид", "-", "Сохранить вывод в файл…", "Записывать сеанс в файл…"}));
    chooseFromMenu(QStringLiteral("Копировать"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("11 22 33 44 55 66 77 88\nNo Card"));
    QVERIFY(sim->received().isEmpty());
    QVERIFY(messages.isEmpty());
}

// The bytes file holds exactly what the reader sent since the terminal was
// last cleared, control bytes and escape sequences included; the text file
// what the terminal shows of it.
void TestCheckView::saveOutputWritesWhatTheReaderSent()
{
    QTemporaryDir dir;
    QStringList filters;
    FileDialog::SetHook([&](const FileDialog& dialog) {
        filters << dialog.filter();
        return dir.filePath(QStringLiteral("card lines"));
    });
    QStringList questions;
    bool replace = false;
    SetAskHook([&](const QString& question, Answer answer) {
        questions << question;
        answer(replace);
    });
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    sim->sendRaw("before\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("before"));
    chooseFromMenu(QStringLiteral("Очистить"));
    QCOMPARE(form->TERM->visibleLines().first(), QString());

    const QByteArray sent = QByteArray("\x02\x00\xFF", 3) + "\x1b[33m11 22 33 44 55 66 77 88\x1b[0m\r\nNo Card\r\n";
    sim->sendRaw(sent);
    QTRY_COMPARE(form->TERM->visibleLines().mid(0, 2), (QStringList{"я11 22 33 44 55 66 77 88", "No Card"}));
    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(filters, QStringList{"Файлы TXT|*.TXT"});
    QVERIFY(questions.isEmpty());
    const auto contents = [&dir](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(contents("card lines.bin"), sent);
    QCOMPARE(QString::fromUtf8(contents("card lines.txt")), QStringLiteral("я11 22 33 44 55 66 77 88\nNo Card\n"));

    // Saved again under the same name: asked first, and "No" keeps the files.
    sim->sendRaw("more\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().at(2), QStringLiteral("more"));
    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(questions, QStringList{"Файлы «card lines.txt» и «card lines.bin» уже есть. Заменить их?"});
    QCOMPARE(contents("card lines.bin"), sent);
    replace = true;
    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(contents("card lines.bin"), sent + "more\r\n");
    QVERIFY(messages.isEmpty());
}

// Hex view and times change how the session is shown, at once for what is
// already there and for what follows; typing still sends exactly the typed
// bytes.
void TestCheckView::hexViewAndTimestampsChangeOnlyTheView()
{
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    const QTime sentAt = QTime::currentTime();
    sim->sendRaw("11 22 33 44 55 66 77 88\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("11 22 33 44 55 66 77 88"));

    chooseFromMenu(QStringLiteral("Шестнадцатеричный вид"));
    QVERIFY(menuAction("SaveOutputAction")); // the menu is still whole
    QCOMPARE(form->TERM->visibleLines().mid(0, 4),
             (QStringList{"31 31 20 32 32 20 33 33 11 22 33", "20 34 34 20 35 35 20 36  44 55 6",
                          "36 20 37 37 20 38       6 77 8", "38 0D 0A                8.."}));
    QTest::keyClicks(form->TERM, QStringLiteral("ab"));
    QTest::keyClick(form->TERM, Qt::Key_Return);
    QTRY_COMPARE(sim->received(), QByteArray("ab\r\n"));
    QCOMPARE(form->TERM->visibleLines().at(4), QStringLiteral("61 62 0D 0A             ab.."));
    QCOMPARE(form->TERM->foregroundAt(4, 0), QColor(0, 255, 0));
    // The reader's answer to a line it does not know.
    QTRY_COMPARE(form->TERM->visibleLines().at(5), QStringLiteral("45 52 52 0D 0A          ERR.."));
    QCOMPARE(form->TERM->foregroundAt(5, 0), QColor(Qt::white));
    sim->sendRaw("\x01\x02");
    QTRY_COMPARE(form->TERM->visibleLines().at(6), QStringLiteral("01 02                   .."));

    chooseFromMenu(QStringLiteral("Отметки времени"));
    chooseFromMenu(QStringLiteral("Шестнадцатеричный вид"));
    // The reader's line, the typed one, the answer, and the line of the two
    // control bytes (which show as nothing), each with the time it began.
    const QStringList lines = form->TERM->visibleLines();
    const QRegularExpression stamped(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d)(?: (.*))?$"));
    QStringList texts;
    for (const QString& line : lines.mid(0, 4)) {
        const QRegularExpressionMatch match = stamped.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const QTime at = QTime::fromString(match.captured(1), QStringLiteral("hh:mm:ss.zzz"));
        QVERIFY2(at.msecsTo(sentAt) <= 1 && at.msecsTo(QTime::currentTime()) >= 0, qPrintable(line));
        texts << match.captured(2);
    }
    QCOMPARE(texts, (QStringList{"11 22 33 44 55 66 77 88", "ab", "ERR", ""}));
    QCOMPARE(sim->received(), QByteArray("ab\r\n"));
    QVERIFY(messages.isEmpty());
}

// The log has what the terminal shows, line by line as it comes, from the
// moment it is switched on until it is switched off; an existing file is
// added to. Meanwhile the frame's title names the file, shortened in the
// middle to fit.
void TestCheckView::sessionLogKeepsWritingUntilSwitchedOff()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a folder with a rather long name for the logs of the day"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/session.txt");
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier day\n");
    }
    FileDialog::SetHook([&](const FileDialog&) { return path; });
    const auto logText = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QAction* log = menuAction("SessionLogAction");
    chooseFromMenu(QStringLiteral("Записывать сеанс в файл…"));
    QVERIFY(form->TERM->sessionLogActive());
    QCOMPARE(log->text(), QStringLiteral("Остановить запись сеанса в «session.txt»"));
    const QString title = form->GroupBox3->title();
    QVERIFY2(title.startsWith(QStringLiteral("Проверка — запись сеанса в «/")) && title.contains(QChar(0x2026))
                 && title.endsWith(QStringLiteral("/session.txt»")),
             qPrintable(title));
    QVERIFY(QFontMetrics(form->GroupBox3->font()).horizontalAdvance(title) < form->GroupBox3->width() - 16);

    sim->setCardLines(40);
    sim->advance(250);
    QVERIFY(logText().count(QStringLiteral("11 22 33 44 55 66 77 88\n")) >= 3);
    chooseFromMenu(QStringLiteral("Остановить запись сеанса в «session.txt»"));
    QVERIFY(!form->TERM->sessionLogActive());
    QCOMPARE(log->text(), QStringLiteral("Записывать сеанс в файл…"));
    QCOMPARE(form->GroupBox3->title(), QStringLiteral("Проверка"));

    const QString stopped = logText();
    const QRegularExpression whole(
        QStringLiteral("^earlier day\n--- Запись сеанса начата \\d\\d\\.\\d\\d\\.\\d{4} "
                       "\\d\\d:\\d\\d:\\d\\d ---\n((?:.*\n)*)--- Запись сеанса "
                       "остановлена \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d ---\n$"));
    const QRegularExpressionMatch match = whole.match(stopped);
    QVERIFY2(match.hasMatch(), qPrintable(stopped));
    for (const QString& line : match.captured(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(line == QStringLiteral("11 22 33 44 55 66 77 88") || line == QStringLiteral("No Card"),
                 qPrintable(stopped));

    // Switched off, it writes nothing more.
    const qsizetype shown = form->TERM->history().receivedSize();
    sim->advance(250);
    QVERIFY(form->TERM->history().receivedSize() >= shown + 40);
    QCOMPARE(logText(), stopped);
    sim->setCardLines(0);
    QVERIFY(messages.isEmpty());
}

void TestCheckView::fileFailuresAreReported()
{
    QTemporaryDir dir;
    QString chosen = dir.filePath(QStringLiteral("missing/out.txt"));
    FileDialog::SetHook([&](const FileDialog&) { return chosen; });
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QAction* log = menuAction("SessionLogAction");

    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.last().startsWith(QStringLiteral("Не удалось сохранить вывод в файл «%1»: ")
                                            .arg(dir.filePath(QStringLiteral("missing/out.bin")))),
             qPrintable(messages.last()));
    log->trigger();
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.last().startsWith(QStringLiteral("Не удалось открыть файл «%1» для записи сеанса: ").arg(chosen)),
             qPrintable(messages.last()));
    QVERIFY(!form->TERM->sessionLogActive());
    QCOMPARE(log->text(), QStringLiteral("Записывать сеанс в файл…"));

    // A FIFO is no log file: refused at once, instead of waiting in open()
    // for a reader that never comes.
    chosen = dir.filePath(QStringLiteral("fifo.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(chosen).constData(), 0600), 0);
    log->trigger();
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.last(),
             QStringLiteral("Не удалось открыть файл «%1» для записи сеанса: это не обычный файл.").arg(chosen));
    QVERIFY(!form->TERM->sessionLogActive());

    // The disk fills up while the log runs: it stops and says so, and the
    // terminal goes on.
    chosen = dir.filePath(QStringLiteral("full.txt"));
    log->trigger();
    QVERIFY(form->TERM->sessionLogActive());
    QCOMPARE(form->GroupBox3->title(), QStringLiteral("Проверка — запись сеанса в «%1»").arg(chosen));
    rlimit unlimited{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit full = unlimited;
    full.rlim_cur = rlim_t(QFileInfo(chosen).size() + 10);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    sim->sendRaw("11 22 33 44 55 66 77 88\r\n");
    QTRY_COMPARE(messages.size(), 4);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    // The file took part of the line: the system's reason all the same.
    QCOMPARE(messages.last(), QStringLiteral("Запись сеанса в файл «%1» прервана: %2.")
                                  .arg(chosen, QString::fromLocal8Bit(std::strerror(EFBIG))));
    QVERIFY(!form->TERM->sessionLogActive());
    QCOMPARE(log->text(), QStringLiteral("Записывать сеанс в файл…"));
    QCOMPARE(form->GroupBox3->title(), QStringLiteral("Проверка"));
    QCOMPARE(form->TERM->visibleLines().first(), QStringLiteral("11 22 33 44 55 66 77 88"));
}

// On a full disk neither output file is replaced (the message names the one
// that failed), and a session log cannot begin and leaves no file behind.
void TestCheckView::fullDiskChangesNoFile()
{
    QTemporaryDir dir;
    FullDisk disk;
    const QString why = disk.mount(dir.path());
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    const auto contents = [&dir](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    for (const char* name : {"out.txt", "out.bin"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old ") == 4 && file.write(name) > 0);
    }
    QVERIFY(disk.fill());
    QString chosen = dir.filePath(QStringLiteral("out.txt"));
    FileDialog::SetHook([&](const FileDialog&) { return chosen; });
    SetAskHook([](const QString&, Answer answer) { answer(true); });
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    sim->sendRaw("11 22 33 44 55 66 77 88\r\n");
    QTRY_COMPARE(form->TERM->visibleLines().first(), QStringLiteral("11 22 33 44 55 66 77 88"));

    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(messages, QStringList{QStringLiteral("Не удалось сохранить вывод в файл «%1»: на диске нет места.")
                                       .arg(dir.filePath(QStringLiteral("out.bin")))});
    QCOMPARE(contents("out.txt"), QByteArray("old out.txt"));
    QCOMPARE(contents("out.bin"), QByteArray("old out.bin"));

    chosen = dir.filePath(QStringLiteral("session.txt"));
    menuAction("SessionLogAction")->trigger();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last(),
             QStringLiteral("Не удалось начать запись сеанса в файл «%1»: на диске нет места.").arg(chosen));
    QVERIFY(!form->TERM->sessionLogActive());
    QCOMPARE(menuAction("SessionLogAction")->text(), QStringLiteral("Записывать сеанс в файл…"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("out.bin"), QStringLiteral("out.txt")}));

    // A disk that fills up in the middle of the file: the same.
    QFile filler(dir.filePath(QStringLiteral("filler")));
    QVERIFY(filler.resize(filler.size() - 4096));
    sim->sendRaw(QByteArray(8192, 'x'));
    sim->advance(10); // the line takes it in turns
    QVERIFY(form->TERM->history().receivedSize() > 8192);
    chosen = dir.filePath(QStringLiteral("out.txt"));
    menuAction("SaveOutputAction")->trigger();
    QCOMPARE(messages.size(), 3);
    QCOMPARE(messages.last(), QStringLiteral("Не удалось сохранить вывод в файл «%1»: на диске нет места.")
                                  .arg(dir.filePath(QStringLiteral("out.bin"))));
    QCOMPARE(contents("out.txt"), QByteArray("old out.txt"));
    QCOMPARE(contents("out.bin"), QByteArray("old out.bin"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("out.bin"), QStringLiteral("out.txt")}));
}

QTEST_MAIN(TestCheckView)
#include "tst_checkview.moc"
