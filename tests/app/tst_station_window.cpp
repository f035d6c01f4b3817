// The provisioning station's window, offscreen: opened from the menu, it
// holds the main window's reader commands out of reach; readers plugged
// into the folder its port watcher follows go green or red with a sound;
// closing it while readers run asks, and stops them.

#include "FullDisk.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/StationTile.h"
#include "app/StationWindow.h"
#include "app/TForm1.h"
#include "files/SettingsFile.h"
#include "link/AdapterFolder.h"
#include "sim/ReaderSimulator.h"
#include "station/PageFillingJournal.h"
#include "station/Station.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestStationWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theMainWindowWaitsForTheStation();
    void choicesAreCheckedBeforeTheStart();
    void readersGoGreenOrRedWithASound();
    void aPortPresentAtTheStartIsTakenByHand();
    void closingWhileReadersRunAsks_data();
    void closingWhileReadersRunAsks();
    void aFullJournalStopsTakingReaders();

private:
    StationWindow* openStation();
    // Opens the station with the site's settings and a network mode, and
    // starts it (with the journal `journal`, or one in the test's folder).
    StationWindow* startedStation(const QString& journal = {});
    ReaderSimulator& plug(const QString& name, const QString& serial);
    StationTile* tileOf(StationWindow* window, int place) { return window->tiles().value(place); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AdapterFolder> folder;
    std::vector<std::unique_ptr<ReaderSimulator>> readers;
    TForm1* form = nullptr;
    QStringList messages;
    QStringList questions;
    Answer pending;
    QList<bool> sounds;
    QString settingsFile;
};

void TestStationWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    folder = std::make_unique<AdapterFolder>();
    settingsFile = dir->filePath(QStringLiteral("site.cfg"));
    SettingValues values;
    values.text(Setting::FormatDefault) = "S %02X\\r\\n";
    values.text(Setting::NoCard) = "-";                          // every key there: the file loads without a note
    QVERIFY(SaveSettingsFile(settingsFile, values).succeeded()); // the window's file: no network mode
    form = new TForm1(folder->watcher());
    messages.clear();
    questions.clear();
    sounds.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
    SetAskHook([this](const QString& question, Answer answered) {
        questions << question;
        pending = std::move(answered);
    });
    StationWindow::SetSoundHook([this](bool configured) { sounds << configured; });
}

void TestStationWindow::cleanup()
{
    SetShowMessageHook({});
    SetAskHook({});
    FileDialog::SetHook({});
    StationWindow::SetSoundHook({});
    delete form;
    form = nullptr;
    readers.clear();
    folder.reset();
    dir.reset();
}

StationWindow* TestStationWindow::openStation()
{
    form->StationAction->trigger();
    return form->StationWin;
}

StationWindow* TestStationWindow::startedStation(const QString& journal)
{
    StationWindow* window = openStation();
    if (!window)
        return nullptr;
    window->SettingsFileEdit->setText(settingsFile);
    window->NetworkBox->setCurrentIndex(2); // "Без опроса"
    window->JournalEdit->setText(journal.isEmpty() ? dir->filePath(QStringLiteral("journal.csv")) : journal);
    window->StartButton->click();
    return window->station() ? window : nullptr;
}

ReaderSimulator& TestStationWindow::plug(const QString& name, const QString& serial)
{
    folder->describe(name, UsbAdapter(serial));
    readers.push_back(std::make_unique<ReaderSimulator>());
    const CommandResult started = readers.back()->start(folder->path(name));
    if (!started.succeeded())
        qFatal("no simulated reader: %s", qPrintable(started.message));
    return *readers.back();
}

// "Считыватель" → "Серийная настройка…" opens the station beside the main
// window; until it closes, the main window starts no reader command, also
// while the station shows a message.
void TestStationWindow::theMainWindowWaitsForTheStation()
{
    QVERIFY(form->ReaderMenu->actions().contains(form->StationAction));
    StationWindow* window = openStation();
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(form->ReaderCommands.running(), std::optional(ReaderCommand::Station));
    for (QWidget* control : form->CommandControls())
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));

    window->StartButton->click(); // no settings file: a message, and the main window still waits
    QCOMPARE(messages, QStringList{QStringLiteral("Выберите файл настроек.")});
    QVERIFY(!form->Button3->isEnabled());

    QVERIFY(window->close());
    QVERIFY(!form->ReaderCommands.busy());
    for (QWidget* control : form->CommandControls())
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
}

void TestStationWindow::choicesAreCheckedBeforeTheStart()
{
    StationWindow* window = openStation();
    FileDialog::SetHook([this](const FileDialog& dialog) {
        return dialog.filter().contains(QLatin1String("CFG")) ? settingsFile : QString();
    });
    window->SettingsFileButton->click();
    QCOMPARE(window->SettingsFileEdit->text(), QDir::toNativeSeparators(settingsFile));
    window->JournalEdit->setText(dir->filePath(QStringLiteral("journal.csv")));
    window->StartButton->click(); // the window's file has no network mode
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("нет сетевого режима")), qPrintable(messages.first()));
    QVERIFY(!window->station());

    messages.clear();
    window->NetworkBox->setCurrentIndex(1);
    window->StartButton->click();
    QVERIFY(window->station());
    QVERIFY(messages.isEmpty());
    QVERIFY(!window->SettingsFileEdit->isEnabled());
    QVERIFY(!window->StartButton->isEnabled());
    QCOMPARE(window->station()->setup().settings.number(Setting::Network), std::optional(0));
}

// Each reader plugged in gets its tile: green and one sound when done, red
// with the reason and the failure's sound when not; with the sound off,
// silence. The counters follow.
void TestStationWindow::readersGoGreenOrRedWithASound()
{
    StationWindow* window = startedStation();
    QVERIFY(window);
    plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_COMPARE_WITH_TIMEOUT(sounds, QList<bool>{true}, 10000);
    StationTile* done = tileOf(window, 0);
    QVERIFY(done && done->isVisible());
    QCOMPARE(done->Headline->text(), QStringLiteral("Готово"));
    QCOMPARE(done->Port->text(), QStringLiteral("ttyUSB0  VR0001"));
    QVERIFY(done->Port->toolTip().startsWith(folder->path(QStringLiteral("ttyUSB0"))));

    plug(QStringLiteral("ttyUSB1"), QStringLiteral("VR0002")).setErrorReply("ZFMT", "ZFMT1\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(sounds, (QList<bool>{true, false}), 10000);
    StationTile* failed = tileOf(window, 1);
    QCOMPARE(failed->Headline->text(), QStringLiteral("Ошибка"));
    QCOMPARE(failed->Detail->text(), QStringLiteral("Ошибка установки формата."));
    QCOMPARE(window->Counters->text(), QStringLiteral("Готово: 1      Ошибки: 1      Всего: 2"));

    // Pulled out, the first frees its place; the other keeps its own.
    readers.front()->stop();
    QTRY_COMPARE(done->Headline->text(), QStringLiteral("Ожидание"));
    QCOMPARE(failed->Headline->text(), QStringLiteral("Ошибка"));

    window->SoundBox->setChecked(false);
    plug(QStringLiteral("ttyUSB2"), QStringLiteral("VR0003"));
    QTRY_COMPARE_WITH_TIMEOUT(window->station()->counts().done, 2, 10000);
    QCOMPARE(sounds.size(), 2);
    QCOMPARE(tileOf(window, 0)->Headline->text(), QStringLiteral("Готово")); // the free place, taken
    QVERIFY(messages.isEmpty());
}

void TestStationWindow::aPortPresentAtTheStartIsTakenByHand()
{
    ReaderSimulator& before = plug(QStringLiteral("ttyS0"), {});
    QTRY_COMPARE(form->ComboBox1->count(), 1); // the main window's list has it
    StationWindow* window = startedStation();
    QVERIFY(window);
    QVERIFY(window->UntakenPanel->isVisible());
    QPushButton* take = window->UntakenPanel->findChild<QPushButton*>();
    QVERIFY(take);
    QCOMPARE(before.received(), QByteArray());
    take->click();
    QTRY_COMPARE_WITH_TIMEOUT(sounds, QList<bool>{true}, 10000);
    QVERIFY(window->UntakenPanel->isHidden());
    QVERIFY(before.storeCount() == 1);
}

void TestStationWindow::closingWhileReadersRunAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("fromTheMainWindow");
    QTest::newRow("confirmed: the reader stops, the station closes") << true << false;
    QTest::newRow("declined: the reader goes on") << false << false;
    QTest::newRow("the main window's close asks the same") << true << true;
}

// Closing the station while a reader is written asks first; confirmed, the
// reader stops before its next request and the station closes once it has.
void TestStationWindow::closingWhileReadersRunAsks()
{
    QFETCH(bool, yes);
    QFETCH(bool, fromTheMainWindow);
    form->show();
    StationWindow* window = startedStation();
    QVERIFY(window);
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    reader.setReplyDelay(100);
    QTRY_VERIFY_WITH_TIMEOUT(reader.received().contains("ZARG"), 10000);

    QVERIFY(!(fromTheMainWindow ? form->close() : window->close()));
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().startsWith(QStringLiteral("Идёт настройка считывателей.")));
    QVERIFY(form->isVisible());
    const QPointer<StationWindow> station(window);
    pending(yes);
    if (!yes) {
        QTRY_COMPARE_WITH_TIMEOUT(sounds, QList<bool>{true}, 10000);
        QCOMPARE(reader.storeCount(), 1);
        QVERIFY(station && station->isVisible());
        return;
    }
    QTRY_VERIFY(!station);
    QCOMPARE(reader.storeCount(), 0);
    const QByteArray sent = reader.received();
    QTest::qWait(300);
    QCOMPARE(reader.received(), sent); // nothing more went out
    QVERIFY(!form->ReaderCommands.busy());
    QVERIFY(form->Button3->isEnabled());
    QVERIFY(form->isVisible()); // the main window stays until closed again
}

// A journal that takes no more lines stops the station, and the window says
// so everywhere: a place freed afterwards does not ask for the next reader,
// and the buttons that would start one are out of reach.
void TestStationWindow::aFullJournalStopsTakingReaders()
{
    FullDisk disk;
    const QString journalFolder = dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(journalFolder));
    if (const QString why = disk.mount(journalFolder); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString journal = journalFolder + QStringLiteral("/journal.csv");
    QFile file(journal);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(PageFillingJournal());
    file.close();
    plug(QStringLiteral("ttyS0"), {}); // there before the start
    QTRY_COMPARE(form->ComboBox1->count(), 1);
    StationWindow* window = startedStation(journal);
    QVERIFY(window);
    QVERIFY(disk.fill());

    ReaderSimulator& first = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->station()->stoppedBecause().isEmpty(), 10000);
    QTRY_COMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("Станция остановлена")), qPrintable(messages.first()));
    first.stop(); // pulled out: its place is free again
    QTRY_VERIFY(!window->station()->places().value(0));

    StationTile* tile = tileOf(window, 0);
    QVERIFY(tile);
    QVERIFY2(!tile->Detail->text().contains(QStringLiteral("Подключите")), qPrintable(tile->Detail->text()));
    QVERIFY2(tile->Detail->text().startsWith(QStringLiteral("Станция остановлена")), qPrintable(tile->Detail->text()));
    QPushButton* take = window->UntakenPanel->findChild<QPushButton*>();
    QVERIFY(take);
    QVERIFY(!take->isEnabled());
}

QTEST_MAIN(TestStationWindow)
#include "tst_station_window.moc"
