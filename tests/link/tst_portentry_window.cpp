// A described entry in the window's port list, picked or typed, still opens
// its device: the real window offscreen against the reader simulator.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/PortScanEntry.h"
#include "link/SerialComm.h"
#include "sim/ReaderSimulator.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestPortEntryWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void describedEntryOpensItsDevice_data();
    void describedEntryOpensItsDevice();

private:
    std::unique_ptr<ReaderSimulator> sim;
    TForm1* form = nullptr;
    QStringList messages;
};

void TestPortEntryWindow::init()
{
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
    form = new TForm1;
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
}

void TestPortEntryWindow::cleanup()
{
    SetShowMessageHook({});
    delete form;
    form = nullptr;
    sim.reset();
}

void TestPortEntryWindow::describedEntryOpensItsDevice_data()
{
    QTest::addColumn<bool>("picked"); // chosen from the list, or typed
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("message");
    QTest::newRow("picked, read") << true << "Button3" << QByteArray("ZGET\r") << "Настройки прочитаны.";
    QTest::newRow("typed, read") << false << "Button3" << QByteArray("ZGET\r") << "Настройки прочитаны.";
    QTest::newRow("picked, write") << true << "Button4" << QByteArray("ZSAV\r") << "Успешно записано.";
}

void TestPortEntryWindow::describedEntryOpensItsDevice()
{
    QFETCH(bool, picked);
    QFETCH(QString, button);
    QFETCH(QByteArray, request);
    QFETCH(QString, message);

    const QString entry = PortEntryText({sim->portPath(), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                         QStringLiteral("X"), 0x0403, 0x6001});
    QCOMPARE(entry, sim->portPath() + QStringLiteral("  FT232R USB UART, FTDI (0403:6001, X)"));
    if (picked) {
        form->ComboBox1->addItem(entry);
        form->ComboBox1->setCurrentIndex(form->ComboBox1->count() - 1);
    } else {
        form->ComboBox1->setEditText(entry);
    }
    QCOMPARE(form->ComboBox1->currentText(), entry);

    QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(messages, QStringList{message});
    QVERIFY(sim->received().contains(request));
    QVERIFY(!form->COM->Active());
}

QTEST_MAIN(TestPortEntryWindow)
#include "tst_portentry_window.moc"
