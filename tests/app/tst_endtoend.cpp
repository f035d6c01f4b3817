// The real window against the simulated reader on a pseudo-terminal, the way
// the program runs (scripts/run.sh): a read, a write and an upload go over a
// real serial port and put on the line exactly what they put on the
// in-process line the other window tests use; an adapter pulled during a
// write ends it, and the next write goes through once it is back; the check
// view shows what the reader sends and sends what is typed.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "check/TerminalView.h"
#include "firmware/ImageFixture.h"
#include "settings/SettingsCommands.h"
#include "sim/InProcessSimulator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one command did: what the installer was told, what the reader got.
struct CommandSeen
{
    QStringList messages;
    QByteArray received;
    ReaderSettings stored;
    QByteArray bootPayload;
    QString noCardText; // the window's, afterwards
};

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void sameOnBothLines_data();
    void sameOnBothLines();
    void pulledAdapterEndsTheWrite();
    void checkViewTalksToTheReader();

private:
    // Runs the command of `button` in a new window against `reader`.
    CommandSeen run(ReaderSimulator& reader, const char* button);

    QTemporaryDir dir;
    QString image;
};

void TestEndToEnd::initTestCase()
{
    image = dir.filePath(QStringLiteral("image.rom"));
    QVERIFY(writeFile(image, imageBytes(countingPayload(2 * 262 + 9))));
    FileDialog::SetHook([this](const FileDialog&) { return image; });
    // "Загрузить", without the backup before it (tst_backupwindow has it).
    SetCheckedChoiceHook([](const QString&, const QStringList&, ChoiceCheck* backup) {
        if (backup)
            backup->checked = false;
        return 0;
    });
}

void TestEndToEnd::cleanup()
{
    SetShowMessageHook({});
}

CommandSeen TestEndToEnd::run(ReaderSimulator& reader, const char* button)
{
    ReaderSettings settings;
    settings.noCard = "far end";
    settings.wiegandBits = 34;
    reader.setSettings(settings);
    CommandSeen seen;
    SetShowMessageHook([&seen](const QString& text) { seen.messages << text; });
    TForm1 form;
    form.ComboBox1->setEditText(reader.portPath());
    form.findChild<QPushButton*>(QLatin1String(button))->click();
    seen.received = reader.received();
    seen.stored = reader.storedSettings();
    seen.bootPayload = reader.bootPayload();
    seen.noCardText = form.Edit3->text();
    return seen;
}

void TestEndToEnd::sameOnBothLines_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("Прочитать") << QByteArray("Button3") << QString::fromUtf8(SettingsReadMessage);
    QTest::newRow("Записать") << QByteArray("Button4") << QString::fromUtf8(SettingsWrittenMessage);
    QTest::newRow("Прошивка") << QByteArray("Button5") << QStringLiteral("Прошивка загружена.");
}

void TestEndToEnd::sameOnBothLines()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, message);

    ReaderSimulator onPty;
    QVERIFY_SUCCEEDED(onPty.start());
    const CommandSeen pty = run(onPty, button.constData());

    InProcessSimulator inProcess;
    inProcess.takeThePortsPlace();
    QVERIFY_SUCCEEDED(inProcess.start());
    const CommandSeen simulated = run(inProcess, button.constData());

    QCOMPARE(pty.messages, QStringList{message});
    QVERIFY(!pty.received.isEmpty());
    QCOMPARE(simulated.messages, pty.messages);
    QCOMPARE(simulated.received, pty.received);
    QCOMPARE(simulated.stored, pty.stored);
    QCOMPARE(simulated.bootPayload, pty.bootPayload);
    QCOMPARE(simulated.noCardText, pty.noCardText);
}

void TestEndToEnd::pulledAdapterEndsTheWrite()
{
    const QString link = dir.filePath(QStringLiteral("ttyUSB0"));
    ReaderSimulator reader;
    QVERIFY_SUCCEEDED(reader.start(link));
    reader.hangUpWhenReceived("ZARM");

    const CommandSeen pulled = run(reader, "Button4");

    QCOMPARE(pulled.messages.size(), 1);
    QVERIFY2(pulled.messages.first().contains(link) && pulled.messages.first().contains(QStringLiteral("потеряна")),
             qPrintable(pulled.messages.first()));
    QCOMPARE(reader.storeCount(), 0);

    QVERIFY_SUCCEEDED(reader.start(link));
    QCOMPARE(run(reader, "Button4").messages, QStringList{QString::fromUtf8(SettingsWrittenMessage)});
    QCOMPARE(reader.storeCount(), 1);
}

void TestEndToEnd::checkViewTalksToTheReader()
{
    ReaderSimulator reader;
    QVERIFY_SUCCEEDED(reader.start());
    QStringList messages;
    SetShowMessageHook([&messages](const QString& text) { messages << text; });
    TForm1 form;
    form.show();
    form.ComboBox1->setEditText(reader.portPath());

    form.Button6->click();
    reader.sendRaw("11 22 33 44 55 66 77 88\r\n");
    QTRY_COMPARE(form.TERM->visibleLines().first(), QStringLiteral("11 22 33 44 55 66 77 88"));
    QTest::keyClicks(form.TERM, QStringLiteral("ab"));
    QTest::keyClick(form.TERM, Qt::Key_Return);
    QTRY_COMPARE(reader.received(), QByteArray("ab\r\n"));
    form.Button6->click();
    QVERIFY(messages.isEmpty());
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
