// The provisioning station without its window: simulated readers plugged
// into a folder its port watcher follows, one after another and several at
// once, failing in the ways readers fail; the journal read back line by
// line.

#include "FullDisk.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "fixtures/SettingFixtures.h"
#include "link/AdapterFolder.h"
#include "link/LinkMessages.h"
#include "settings/SettingsCommands.h"
#include "sim/ReaderSimulator.h"
#include "station/JournalLine.h"
#include "station/PageFillingJournal.h"
#include "station/PlaceText.h"
#include "station/Station.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sha256Of(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex());
}

} // namespace

class TestStation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void threeReadersOneAfterAnother();
    void twoAtOnce();
    void aReaderThatRefusesASetting();
    void aReaderPulledOutMidWrite();
    void aReaderPluggedTwice();
    void portsPresentAtStartAreLeftAlone();
    void theReadBackNamesWhatDiffers();
    void anImageIsUploadedFirst();
    void aFullDiskStopsTheStation();
    void stopEndsReadersAtASafePoint();

private:
    // A station on the folder, with the site's settings; started.
    void startStation(bool verify = true, const QString& image = {});
    // A reader with USB serial number `serial` plugged in as `name`.
    ReaderSimulator& plug(const QString& name, const QString& serial);
    QString port(const QString& name) const { return folder->path(name); }
    // The place of the reader on `name`'s port; null when there is none.
    const StationPlace* placeOf(const QString& name) const;
    bool endedOn(const QString& name, StationPlace::State state) const;
    // The journal's lines after the header, split into fields.
    QList<QStringList> journalLines() const;
    // A journal line as the station writes it for the reader on `name`.
    void checkLine(const QStringList& line, const QString& name, const QString& serial, const QString& outcome,
                   const QString& message) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AdapterFolder> folder;
    std::unique_ptr<PortWatcher> watcher;
    std::map<QString, std::unique_ptr<ReaderSimulator>> readers; // by the name they are plugged in as
    std::unique_ptr<Station> station;
    QString settingsFile;
    QString journalFile;
};

void TestStation::init()
{
    dir = std::make_unique<QTemporaryDir>();
    folder = std::make_unique<AdapterFolder>();
    watcher = folder->watcher();
    QVERIFY(watcher);
    settingsFile = dir->filePath(QStringLiteral("вход;site.cfg"));
    journalFile = dir->filePath(QStringLiteral("journal.csv"));
    QFile file(settingsFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    SettingValues values = ValuesOf(DistinctSettings());
    values.setNumber(Setting::Network, std::nullopt); // the station's choice
    file.write(SettingsFileBytes(values));
}

void TestStation::cleanup()
{
    station.reset();
    readers.clear();
    watcher.reset();
    folder.reset();
    dir.reset();
}

void TestStation::startStation(bool verify, const QString& image)
{
    StationChoice choice;
    choice.settingsFile = settingsFile;
    choice.network = 2;
    choice.verify = verify;
    choice.imageFile = image;
    choice.journalFile = journalFile;
    Result<StationSetup> setup = LoadStationSetup(choice);
    QVERIFY2(setup.succeeded(), qPrintable(setup.failure().message));
    station = std::make_unique<Station>(*watcher, std::move(setup).value());
    const CommandResult started = station->start();
    QVERIFY2(started.succeeded(), qPrintable(started.message));
}

ReaderSimulator& TestStation::plug(const QString& name, const QString& serial)
{
    folder->describe(name, UsbAdapter(serial));
    std::unique_ptr<ReaderSimulator>& reader = readers[name];
    if (!reader)
        reader = std::make_unique<ReaderSimulator>();
    const CommandResult started = reader->start(port(name));
    if (!started.succeeded())
        qFatal("no simulated reader: %s", qPrintable(started.message));
    return *reader;
}

const StationPlace* TestStation::placeOf(const QString& name) const
{
    for (const std::optional<StationPlace>& place : station->places()) {
        if (place && place->port.port == port(name))
            return &*place;
    }
    return nullptr;
}

bool TestStation::endedOn(const QString& name, StationPlace::State state) const
{
    const StationPlace* place = placeOf(name);
    return place && place->state == state && !station->busy();
}

QList<QStringList> TestStation::journalLines() const
{
    const QByteArray bytes = readAll(journalFile);
    if (!bytes.startsWith(JournalHeader()))
        return {{QStringLiteral("no header")}};
    QList<QStringList> lines;
    for (const QByteArray& line : bytes.mid(JournalHeader().size()).split('\n')) {
        if (line.isEmpty())
            continue;
        if (!line.endsWith('\r'))
            return {{QStringLiteral("a line without CR LF")}};
        // The fields the tests check hold no quote; the settings file's
        // name is quoted for its ';'.
        QString text = QString::fromUtf8(line.chopped(1));
        text.replace(CsvField(QDir::toNativeSeparators(settingsFile)), QStringLiteral("SETTINGS"));
        lines.append(text.split(u';'));
    }
    return lines;
}

void TestStation::checkLine(const QStringList& line, const QString& name, const QString& serial, const QString& outcome,
                            const QString& message) const
{
    QCOMPARE(line.size(), 11);
    QVERIFY2(QDateTime::fromString(line[0], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(line[0]));
    QCOMPARE(line[1], port(name));
    QCOMPARE(line[2], serial);
    QCOMPARE(line[4], QStringLiteral("SETTINGS"));
    QCOMPARE(line[5], sha256Of(settingsFile));
    QCOMPARE(line[8], outcome);
    QCOMPARE(line[9], message);
}

// Each reader plugged in is configured without a click, checked by reading
// back and journaled; pulled out, it frees its place for the next one.
void TestStation::threeReadersOneAfterAnother()
{
    startStation();
    QSignalSpy ended(station.get(), &Station::readerEnded);
    const QList<std::pair<QString, QString>> plugged = {{QStringLiteral("ttyUSB0"), QStringLiteral("VR0001")},
                                                        {QStringLiteral("ttyUSB1"), QStringLiteral("VR0002")},
                                                        {QStringLiteral("ttyUSB0"), QStringLiteral("VR0003")}};
    for (const auto& [name, serial] : plugged) {
        ReaderSimulator& reader = plug(name, serial);
        QTRY_VERIFY_WITH_TIMEOUT(endedOn(name, StationPlace::State::Done), 10000);
        QCOMPARE(PlaceHeadline(*placeOf(name)), QStringLiteral("Готово"));
        QCOMPARE(station->places().size(), 1); // the first place, each time
        QCOMPARE(reader.storedSettings(), DistinctSettings());
        QVERIFY(reader.received().contains("ZGET\r")); // read back
        reader.stop();
        QTRY_VERIFY(!station->places().first()); // free for the next one
    }
    QCOMPARE(ended.size(), 3);
    QVERIFY(ended.at(0).at(0).toBool());
    QCOMPARE(station->counts().done, 3);
    QCOMPARE(station->counts().failed, 0);
    QCOMPARE(station->counts().total, 3);

    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 3);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        checkLine(lines[i], plugged[i].first, plugged[i].second, QStringLiteral("настроен"),
                  QString::fromUtf8(SettingsWrittenMessage));
        QCOMPARE(lines[i][3], QStringLiteral("1.0")); // the reader's version item
        QCOMPARE(lines[i][6], QString());             // no image
        QCOMPARE(lines[i][10], QString());            // nothing differed
    }
}

// Two readers at once run side by side, each on its own line; without the
// read-back nothing is read.
void TestStation::twoAtOnce()
{
    startStation(false);
    ReaderSimulator& first = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    ReaderSimulator& second = plug(QStringLiteral("ttyUSB1"), QStringLiteral("VR0002"));
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Done)
                                 && endedOn(QStringLiteral("ttyUSB1"), StationPlace::State::Done),
                             10000);
    QCOMPARE(station->places().size(), 2);
    for (ReaderSimulator* reader : {&first, &second}) {
        QCOMPARE(reader->storedSettings(), DistinctSettings());
        QVERIFY(!reader->received().contains("ZGET"));
    }
    // Side by side: each began before the other had ended.
    QVERIFY(first.lineLog().first().firstByteNs < second.lineLog().last().lastByteNs);
    QVERIFY(second.lineLog().first().firstByteNs < first.lineLog().last().lastByteNs);

    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 2);
    for (const QStringList& line : lines)
        QCOMPARE(line[3], QString()); // no version without the read-back
}

void TestStation::aReaderThatRefusesASetting()
{
    startStation();
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    reader.setErrorReply("ZARE", "ZARE1\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Failed), 10000);
    const QString message = QStringLiteral("Ошибка установки аргументов.");
    QCOMPARE(PlaceDetail(*placeOf(QStringLiteral("ttyUSB0"))), message);
    QCOMPARE(reader.storeCount(), 0);
    QCOMPARE(station->counts().failed, 1);
    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 1);
    checkLine(lines[0], QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"), QStringLiteral("ошибка"), message);

    // A failed reader pulled out frees its place too.
    reader.stop();
    QTRY_VERIFY(!station->places().first());
}

// Pulled out in the middle of the write, the reader fails with the lost
// port's message and keeps its place until a reader comes to that port.
void TestStation::aReaderPulledOutMidWrite()
{
    startStation();
    QSignalSpy ended(station.get(), &Station::readerEnded);
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    reader.hangUpWhenReceived("ZNOC");
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Failed), 10000);
    const QString lost = PortLostMessage(QFile::encodeName(port(QStringLiteral("ttyUSB0"))));
    QCOMPARE(placeOf(QStringLiteral("ttyUSB0"))->message, lost);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!ended.first().first().toBool());
    QCOMPARE(reader.storeCount(), 0);
    QTest::qWait(2 * PortWatcher::SettleMs);
    QVERIFY(placeOf(QStringLiteral("ttyUSB0"))); // stays to be seen

    plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0002"));
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Done), 10000);
    QCOMPARE(station->places().size(), 1);

    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 2);
    checkLine(lines[0], QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"), QStringLiteral("ошибка"), lost);
}

// A reader configured already in this session waits for the installer.
void TestStation::aReaderPluggedTwice()
{
    startStation();
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Done), 10000);
    reader.stop();
    QTRY_VERIFY(!station->places().first());
    reader.clearReceived();

    readers[QStringLiteral("ttyUSB1")] = std::move(readers[QStringLiteral("ttyUSB0")]);
    plug(QStringLiteral("ttyUSB1"), QStringLiteral("VR0001")); // the same reader, under another name
    QTRY_VERIFY(placeOf(QStringLiteral("ttyUSB1")));
    QCOMPARE(placeOf(QStringLiteral("ttyUSB1"))->state, StationPlace::State::Skipped);
    QCOMPARE(PlaceHeadline(*placeOf(QStringLiteral("ttyUSB1"))), QStringLiteral("Уже настроен"));
    QTest::qWait(500);
    QCOMPARE(reader.received(), QByteArray());
    QCOMPARE(station->counts().total, 1);

    station->take(port(QStringLiteral("ttyUSB1"))); // the installer asks
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB1"), StationPlace::State::Done), 10000);
    QCOMPARE(reader.storeCount(), 2);
    QCOMPARE(station->counts().done, 2);
    QCOMPARE(journalLines().size(), 2);
}

// A port there before the start is no reader the installer brought: it is
// left alone until taken, or until it is plugged in anew.
void TestStation::portsPresentAtStartAreLeftAlone()
{
    ReaderSimulator& before = plug(QStringLiteral("ttyS0"), {});
    ReaderSimulator& other = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_COMPARE(watcher->ports().size(), 2);
    startStation();
    QCOMPARE(station->untaken().size(), 2);
    QTest::qWait(500);
    QCOMPARE(before.received(), QByteArray());
    QVERIFY(station->places().isEmpty());

    QSignalSpy untaken(station.get(), &Station::untakenChanged);
    station->take(port(QStringLiteral("ttyS0")));
    QCOMPARE(untaken.size(), 1);
    QCOMPARE(station->untaken().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyS0"), StationPlace::State::Done), 10000);

    other.stop();
    QTRY_VERIFY(station->untaken().isEmpty());
    QCOMPARE(other.received(), QByteArray());
    plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Done), 10000);
    QCOMPARE(station->counts().done, 2);
}

void TestStation::theReadBackNamesWhatDiffers()
{
    startStation();
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    reader.setTextLimit(8); // clips the Default and iCode formats, the Mifare arguments and the no-card text
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Failed), 10000);
    const QString message = QStringLiteral("Проверка не пройдена: ZFMT, ZARM, ZFMI, ZNOC");
    QCOMPARE(placeOf(QStringLiteral("ttyUSB0"))->message, message);
    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 1);
    checkLine(lines[0], QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"), QStringLiteral("ошибка"), message);
    QCOMPARE(lines[0][10],
             QStringLiteral("Строка формата (Default), Аргументы (Mifare), Строка формата (iCode), Карта убрана"));
}

// With an image the reader is flashed first, then written once its new
// firmware runs; the journal names the image and its SHA-256.
void TestStation::anImageIsUploadedFirst()
{
    const QString image = dir->filePath(QStringLiteral("new.rom"));
    const QByteArray payload = countingPayload(3 * 262);
    QVERIFY(writeFile(image, imageBytes(payload)));
    startStation(true, image);
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QList<PortStep> steps;
    int blocksShown = 0;
    connect(station.get(), &Station::placeChanged, this, [&](int place) {
        const std::optional<StationPlace>& shown = station->places().value(place);
        if (!shown || shown->state != StationPlace::State::Running)
            return;
        if (steps.isEmpty() || steps.last() != shown->step)
            steps.append(shown->step);
        if (shown->step == PortStep::Uploading && shown->blocksTotal == 3) {
            QCOMPARE(PlaceDetail(*shown), QStringLiteral("Загрузка прошивки: блок %1 из 3.").arg(shown->blocksDone));
            blocksShown = shown->blocksDone;
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(endedOn(QStringLiteral("ttyUSB0"), StationPlace::State::Done), 20000);
    QCOMPARE(steps,
             (QList<PortStep>{PortStep::Uploading, PortStep::Restarting, PortStep::Writing, PortStep::Checking}));
    QCOMPARE(blocksShown, 3);
    QCOMPARE(reader.bootPayload(), payload);
    QCOMPARE(reader.storedSettings(), DistinctSettings());
    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0][6], QDir::toNativeSeparators(image));
    QCOMPARE(lines[0][7], sha256Of(image));
}

// A journal that can take no more lines stops the station: the reader's
// result stays on its place, marked as missing from the journal, the file
// ends as before, and no reader plugged in afterwards is touched.
void TestStation::aFullDiskStopsTheStation()
{
    FullDisk disk;
    const QString journalFolder = dir->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(journalFolder));
    if (const QString why = disk.mount(journalFolder); !why.isEmpty())
        QSKIP(qPrintable(why));
    journalFile = journalFolder + QStringLiteral("/journal.csv");
    const QByteArray journal = PageFillingJournal();
    QVERIFY(writeFile(journalFile, journal));
    startStation();
    QVERIFY(disk.fill());
    QSignalSpy stopped(station.get(), &Station::stoppedByJournal);

    plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    QTRY_COMPARE_WITH_TIMEOUT(stopped.size(), 1, 10000);
    const QString message = stopped.first().first().toString();
    QVERIFY2(message.contains(QStringLiteral("на диске нет места")), qPrintable(message));
    QCOMPARE(station->stoppedBecause(), message);
    const StationPlace* place = placeOf(QStringLiteral("ttyUSB0"));
    QCOMPARE(place->state, StationPlace::State::Done);
    QTRY_VERIFY(placeOf(QStringLiteral("ttyUSB0"))->notInJournal);
    QVERIFY(PlaceDetail(*placeOf(QStringLiteral("ttyUSB0"))).endsWith(QStringLiteral("Не записан в журнал.")));
    QCOMPARE(readAll(journalFile), journal);

    ReaderSimulator& later = plug(QStringLiteral("ttyUSB1"), QStringLiteral("VR0002"));
    QTest::qWait(500);
    QCOMPARE(later.received(), QByteArray());
    QVERIFY(!placeOf(QStringLiteral("ttyUSB1")));
}

// Stopped (the station's window closed), a reader ends before its next
// request: nothing is stored, and the journal says it was interrupted.
void TestStation::stopEndsReadersAtASafePoint()
{
    startStation();
    ReaderSimulator& reader = plug(QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"));
    reader.setReplyDelay(200);
    QTRY_VERIFY_WITH_TIMEOUT(reader.received().contains("ZFME"), 10000);
    QSignalSpy idle(station.get(), &Station::idle);
    station->stop();
    QTRY_COMPARE(idle.size(), 1);
    QVERIFY(!reader.received().contains("ZNOC"));
    QCOMPARE(reader.storeCount(), 0);
    const QList<QStringList> lines = journalLines();
    QCOMPARE(lines.size(), 1);
    checkLine(lines[0], QStringLiteral("ttyUSB0"), QStringLiteral("VR0001"), QStringLiteral("прерван"),
              QStringLiteral("Настройка прервана: станцию закрыли."));

    plug(QStringLiteral("ttyUSB1"), QStringLiteral("VR0002"));
    QTest::qWait(500);
    QVERIFY(!placeOf(QStringLiteral("ttyUSB1")));
}

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
