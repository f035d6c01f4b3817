// The fixed pauses around opening the reader's port keep the window live:
// the real window offscreen against the reader simulator. A timer of the
// GUI thread ticks while a command closes, waits and opens its port, and
// the pauses still last their time.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/SerialComm.h"
#include "sim/ReaderSimulator.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>

class TestPortPauseWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowTicksWhileThePortOpens_data();
    void windowTicksWhileThePortOpens();

private:
    std::unique_ptr<ReaderSimulator> sim;
    std::unique_ptr<TForm1> form;
};

void TestPortPauseWindow::init()
{
    sim = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY_SUCCEEDED(sim->start());
    form = std::make_unique<TForm1>();
    form->ComboBox1->setEditText(sim->portPath());
    SetShowMessageHook([](const QString&) {});
}

void TestPortPauseWindow::cleanup()
{
    SetShowMessageHook({});
    form.reset();
    sim.reset();
}

void TestPortPauseWindow::windowTicksWhileThePortOpens_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Прочитать") << "Button3";
    QTest::newRow("Записать") << "Button4";
    QTest::newRow("Проверка") << "Button6";
}

// From the click to the open: two pauses of 100 ms, in which the GUI thread
// keeps running its timers (before, nothing ran until the port was open).
void TestPortPauseWindow::windowTicksWhileThePortOpens()
{
    QFETCH(QString, button);
    using Clock = std::chrono::steady_clock;
    const auto nsNow = [] { return qint64(std::chrono::nanoseconds(Clock::now().time_since_epoch()).count()); };
    QList<qint64> closedTicks; // while the command ran and its port was closed
    QTimer probe;
    probe.setInterval(5);
    connect(&probe, &QTimer::timeout, this, [&] {
        if (form->ReaderCommands.busy() && !form->COM->Active())
            closedTicks << nsNow();
    });
    probe.start();
    const qint64 clickedNs = nsNow();
    form->findChild<QPushButton*>(button)->click();

    // Opened: the check view's port stays open; the others' first request
    // reached the reader.
    qint64 openedNs = nsNow();
    if (!form->COM->Active()) {
        const QList<LineEvent> line = sim->lineLog();
        QVERIFY(!line.isEmpty() && !line.first().sentByReader);
        openedNs = line.first().firstByteNs;
    }
    QVERIFY2(openedNs - clickedNs >= 200 * 1000000LL, qPrintable(QString::number(openedNs - clickedNs)));
    const auto beforeOpen =
        std::count_if(closedTicks.cbegin(), closedTicks.cend(), [openedNs](qint64 tick) { return tick < openedNs; });
    QVERIFY2(beforeOpen > 0, "the window stood still until the port was open");
}

QTEST_MAIN(TestPortPauseWindow)
#include "tst_portpause_window.moc"
