// "Проверка" in the real window, offscreen, against the reader simulator on a
// pseudo-terminal: what the reader sends shows up in the terminal, what the
// installer types reaches the reader, and the other reader commands keep
// their hands off the line while the view is on.

#include "app/Controls.h"
#include "app/Profiles.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "check/TerminalView.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "sim/ReaderSimulator.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_CheckView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void readerOutputAppearsInOrder();
    void typedKeysReachTheReader();
    void offAndOnAgainKeepsEarlierOutput();
    void failedOpenLeavesTheViewOn_data();
    void failedOpenLeavesTheViewOn();
    void readerCommandsAreRefusedWhileOn_data();
    void readerCommandsAreRefusedWhileOn();
    void portLossShowsInTheTerminal();

private:
    void verifyOn(bool portOpen);
    void verifyOff();

    std::unique_ptr<ReaderSimulator> sim;
    TForm1* form = nullptr;
    QStringList messages;
};

void tst_CheckView::init()
{
    FormatStrings = {QByteArray(DefaultFormatString), {}, {}, {}, {}};
    ArgumentLists = {QByteArray(DefaultArgumentList), {}, {}, {}, {}};
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY2(sim->start(&error), qPrintable(error));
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

void tst_CheckView::cleanup()
{
    delete form;
    form = nullptr;
    SetShowMessageHook({});
    FileDialog::SetHook({});
    sim.reset();
}

void tst_CheckView::verifyOn(bool portOpen)
{
    QVERIFY(form->GroupBox2->isHidden());
    QVERIFY(!form->GroupBox3->isHidden());
    QCOMPARE(form->Button6->text(), QStringLiteral("OK"));
    QVERIFY(form->COM->HasDataSink());
    QCOMPARE(form->COM->Active(), portOpen);
}

void tst_CheckView::verifyOff()
{
    QVERIFY(!form->GroupBox2->isHidden());
    QVERIFY(form->GroupBox3->isHidden());
    QCOMPARE(form->Button6->text(), QStringLiteral("Проверка"));
    QVERIFY(!form->COM->HasDataSink());
    QVERIFY(!form->COM->Active());
}

void tst_CheckView::readerOutputAppearsInOrder()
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
    QTRY_COMPARE(form->TERM->visibleLines().mid(2, 3),
                 (QStringList{"11 22 33 44 55 66 77 88", "No Card", "11 22 33 44 55 66 77 88"}));
    sim->setCardLines(0);
    // None of it reached the exchange.
    QVERIFY(form->Exchange->ReceivedText.isEmpty());
}

void tst_CheckView::typedKeysReachTheReader()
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

void tst_CheckView::offAndOnAgainKeepsEarlierOutput()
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

void tst_CheckView::failedOpenLeavesTheViewOn_data()
{
    QTest::addColumn<QString>("portText");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty port text") << QString() << QStringLiteral("Ошибка открытия \nПорт не выбран.");
    QTest::newRow("no such port")
        << QStringLiteral("/dev/vireo-no-such-port")
        << QStringLiteral("Ошибка открытия /dev/vireo-no-such-port\nПорт не найден: устройство отключено или имя неверно.");
}

void tst_CheckView::failedOpenLeavesTheViewOn()
{
    QFETCH(QString, portText);
    QFETCH(QString, message);
    form->ComboBox1->setEditText(portText);
    form->Edit4->setText(QStringLiteral("/tmp/reader.rom"));

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QCOMPARE(messages, QStringList{message});
    QVERIFY(form->Edit4->text().isEmpty());
    verifyOn(false);
    // Typing still echoes; there is nowhere to send it.
    QTest::keyClick(form->TERM, Qt::Key_Q);
    QCOMPARE(form->TERM->visibleLines().first(), QStringLiteral("q"));

    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOff();
    QCOMPARE(messages.size(), 1);
    QVERIFY(sim->received().isEmpty());
}

void tst_CheckView::readerCommandsAreRefusedWhileOn_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Прочитать") << QStringLiteral("Button3");
    QTest::newRow("Записать") << QStringLiteral("Button4");
    QTest::newRow("Прошивка") << QStringLiteral("Button5");
}

// With the terminal taking every byte, a command that waits for the reader
// would blame the reader for a reply it never got to see.
void tst_CheckView::readerCommandsAreRefusedWhileOn()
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
        QCOMPARE(messages, (QStringList{QString::fromUtf8(CheckViewOnMessage), QStringLiteral("Настройки прочитаны.")}));
        QVERIFY(sim->received().startsWith("ZGET\r"));
    }
}

// The adapter pulled while the view is on: the terminal says so on a line of
// its own, typing goes nowhere and is not echoed, "OK" switches off as ever,
// and once the adapter is back the view works again.
void tst_CheckView::portLossShowsInTheTerminal()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY2(sim->start(&error, link), qPrintable(error));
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
    QVERIFY2(sim->start(&error, link), qPrintable(error));
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    verifyOn(true);
    QTest::keyClicks(form->TERM, QStringLiteral("z"));
    QTRY_VERIFY(sim->received().contains("z"));
    QVERIFY(messages.isEmpty());
}

QTEST_MAIN(tst_CheckView)
#include "tst_checkview.moc"
