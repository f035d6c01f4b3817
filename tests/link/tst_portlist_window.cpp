// The window's port list follows the plug: the real window offscreen, its
// port watcher on a folder where simulated readers are plugged in and out
// under names of their own.

#include "AdapterFolder.h"
#include "Succeeded.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/PortBox.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/PortList.h"
#include "link/SerialComm.h"
#include "sim/ReaderSimulator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestPortListWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pluggedReaderIsChosenAndFollowed();
    void anotherAdapterUnderTheGoneNameIsNotOpened();
    void nameTheCodePageLacksIsNotOpened();
    void typedTextAndOpenedListKeepTheirPort();
    void aReaderPluggedWhileTheListIsOpenStays();
    void startUpLooksForPortsOnce();

private:
    // The entry of the port plugged in as `name`.
    PortRecord port(const QString& name) const;
    void plug(ReaderSimulator& reader, const QString& name);

    std::unique_ptr<AdapterFolder> folder;
    std::unique_ptr<ReaderSimulator> reader;
    TForm1* form = nullptr;
    QStringList messages;
};

void TestPortListWindow::init()
{
    folder = std::make_unique<AdapterFolder>();
    folder->describe(QStringLiteral("ttyUSB0"), UsbAdapter(QStringLiteral("VR0001")));
    folder->describe(QStringLiteral("ttyUSB1"), UsbAdapter(QStringLiteral("VR0001")));
    reader = std::make_unique<ReaderSimulator>();
    std::unique_ptr<PortWatcher> watcher = folder->watcher();
    QVERIFY(watcher);
    form = new TForm1(std::move(watcher));
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
    FileDialog::SetHook([this](const FileDialog&) {
        messages << QStringLiteral("(a file dialog)");
        return QString();
    });
}

void TestPortListWindow::cleanup()
{
    SetShowMessageHook({});
    FileDialog::SetHook({});
    delete form;
    form = nullptr;
    reader.reset();
    folder.reset();
}

PortRecord TestPortListWindow::port(const QString& name) const
{
    for (const PortRecord& record : folder->scan()) {
        if (record.port == folder->path(name))
            return record;
    }
    return {};
}

void TestPortListWindow::plug(ReaderSimulator& simulator, const QString& name)
{
    QString error;
    QVERIFY_SUCCEEDED(simulator.start(folder->path(name)));
}

// Plugged into an empty box, a reader is chosen; pulled, it is shown as gone
// and no command runs on it; plugged in again under another name, it is
// chosen again and read.
void TestPortListWindow::pluggedReaderIsChosenAndFollowed()
{
    QComboBox* box = form->ComboBox1;
    QCOMPARE(box->count(), 0);
    QCOMPARE(box->currentText(), QString());

    plug(*reader, QStringLiteral("ttyUSB0"));
    const QString ttyUSB0 = folder->path(QStringLiteral("ttyUSB0")) + QStringLiteral("  Vireo USB (0403:6001, VR0001)");
    QTRY_COMPARE(box->currentText(), ttyUSB0);
    QCOMPARE(box->currentIndex(), 0);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});

    const PortRecord gone = port(QStringLiteral("ttyUSB0"));
    reader->stop();
    const QString goneText =
        folder->path(QStringLiteral("ttyUSB0")) + QStringLiteral("  (отключён) Vireo USB (0403:6001, VR0001)");
    QTRY_COMPARE(box->currentText(), goneText);
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->currentIndex(), 0);
    QVERIFY(box->lineEdit()->font().italic());
    QVERIFY(box->itemData(0, Qt::ForegroundRole).isValid());

    messages.clear();
    for (QPushButton* command : {form->Button3, form->Button4, form->Button5, form->Button6})
        QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(messages, QStringList(4, GonePortMessage(gone)));
    QVERIFY(form->GroupBox3->isHidden()); // the check view did not open on it

    messages.clear();
    reader->clearReceived();
    plug(*reader, QStringLiteral("ttyUSB1"));
    const QString ttyUSB1 = folder->path(QStringLiteral("ttyUSB1")) + QStringLiteral("  Vireo USB (0403:6001, VR0001)");
    QTRY_COMPARE(box->currentText(), ttyUSB1);
    QCOMPARE(box->count(), 1);
    QVERIFY(!box->lineEdit()->font().italic());
    QVERIFY(!box->itemData(0, Qt::ForegroundRole).isValid());
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    QVERIFY(reader->received().contains("ZGET\r"));
}

// Linux gives a free name to the next adapter plugged in: the chosen reader's
// name, once it is gone, may lead to another one. The box stays on the gone
// reader, and a command refuses rather than open the other adapter.
void TestPortListWindow::anotherAdapterUnderTheGoneNameIsNotOpened()
{
    QComboBox* box = form->ComboBox1;
    plug(*reader, QStringLiteral("ttyUSB0"));
    QTRY_COMPARE(box->currentIndex(), 0);
    const PortRecord chosen = port(QStringLiteral("ttyUSB0"));
    reader->stop();
    QTRY_COMPARE(box->currentText(), GonePortEntryText(chosen));

    folder->describe(QStringLiteral("ttyUSB0"), UsbAdapter(QStringLiteral("OTHER")));
    ReaderSimulator other;
    plug(other, QStringLiteral("ttyUSB0"));
    QTRY_COMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), PortEntryText(port(QStringLiteral("ttyUSB0"))));
    QCOMPARE(box->currentText(), GonePortEntryText(chosen));
    QCOMPARE(box->currentIndex(), 1);

    for (QPushButton* command : {form->Button3, form->Button4})
        QTest::mouseClick(command, Qt::LeftButton);
    QCOMPARE(messages, QStringList(2, GonePortMessage(chosen)));
    QCOMPARE(other.received(), QByteArray());

    // Picked by the installer, the other adapter is used.
    messages.clear();
    QTest::keyClick(box, Qt::Key_Up); // the arrow keys pick from the closed list
    QCOMPARE(box->currentIndex(), 0);
    QTRY_COMPARE(box->count(), 1); // the gone entry goes
    QCOMPARE(box->currentIndex(), 0);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
}

// A typed name holding a character the code page lacks would reach the
// system with "?" in its place: another device, here a reader. No command
// opens it, and each says why.
void TestPortListWindow::nameTheCodePageLacksIsNotOpened()
{
    plug(*reader, QStringLiteral("Caf?"));
    QTRY_COMPARE(form->ComboBox1->count(), 1);
    const QString typed = folder->path(QStringLiteral("Café"));
    form->ComboBox1->setEditText(typed);

    for (QPushButton* command : {form->Button3, form->Button4, form->Button5, form->Button6})
        QTest::mouseClick(command, Qt::LeftButton);
    form->CompareAction->trigger();
    const QString refusal =
        QStringLiteral("Порт «%1» не открыть: в кодовой странице нет символа «é» (U+00E9) из его имени.").arg(typed);
    QCOMPARE(messages, QStringList(5, refusal));
    QCOMPARE(reader->received(), QByteArray());
    QVERIFY(!form->CheckViewShown());
}

// A name typed by hand stays when a reader is plugged in; opening the list
// keeps the port chosen, and the typed name of a port present follows it.
void TestPortListWindow::typedTextAndOpenedListKeepTheirPort()
{
    QComboBox* box = form->ComboBox1;
    box->setEditText(QStringLiteral("/dev/pts/99"));
    plug(*reader, QStringLiteral("ttyUSB0"));
    QTRY_COMPARE(box->count(), 1);
    QCOMPARE(box->currentText(), QStringLiteral("/dev/pts/99"));
    QCOMPARE(box->currentIndex(), -1);

    box->setCurrentIndex(0); // picked from the list
    const QString entry = box->currentText();
    box->showPopup(); // the list looks again as it opens
    box->hidePopup();
    QCOMPARE(box->currentText(), entry);
    QCOMPARE(box->currentIndex(), 0);

    box->setEditText(folder->path(QStringLiteral("ttyUSB0"))); // the bare name, typed
    const PortRecord typed = port(QStringLiteral("ttyUSB0"));
    reader->stop();
    QTRY_COMPARE(box->currentText(), GonePortEntryText(typed));
    plug(*reader, QStringLiteral("ttyUSB1"));
    QTRY_COMPARE(box->currentText(), PortEntryText(port(QStringLiteral("ttyUSB1"))));
}

// The empty list shows that no port was found; a reader plugged in while it
// is open takes that entry's place, and stays when the list closes.
void TestPortListWindow::aReaderPluggedWhileTheListIsOpenStays()
{
    QComboBox* box = form->ComboBox1;
    box->showPopup();
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QStringLiteral("Последовательные порты не найдены."));
    plug(*reader, QStringLiteral("ttyUSB0"));
    const QString entry = PortEntryText(port(QStringLiteral("ttyUSB0")));
    QTRY_COMPARE(box->itemText(0), entry);
    QCOMPARE(box->count(), 1);
    box->hidePopup();
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->currentText(), entry);
}

// A look for ports takes milliseconds (udev reads every tty in /sys): the
// window starts with the port watcher's first look, and opening the list
// looks once more.
void TestPortListWindow::startUpLooksForPortsOnce()
{
    delete form;
    int looks = 0;
    auto events = DirectoryEvents::watch(folder->folder());
    QVERIFY(events.succeeded());
    form = new TForm1(std::make_unique<PortWatcher>(std::move(events).value(), [this, &looks] {
        ++looks;
        return folder->scan();
    }));
    QCOMPARE(looks, 1);
    form->ComboBox1->showPopup();
    form->ComboBox1->hidePopup();
    QCOMPARE(looks, 2);
    delete form; // before `looks` goes
    form = nullptr;
}

QTEST_MAIN(TestPortListWindow)
#include "tst_portlist_window.moc"
