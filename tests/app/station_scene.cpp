// The provisioning station with readers in every state, for the picture in
// docs/ (scripts/screenshot.sh runs it under Xvfb): simulated readers are
// plugged into a folder the station's port watcher follows -- one done,
// one pulled out mid-write, one writing, one uploading, one configured
// already, a free place -- with a port that was there before the start.
// Prints "ready" when the picture can be taken, then waits to be ended.

#include "app/Controls.h"
#include "app/StationWindow.h"
#include "app/TForm1.h"
#include "files/SettingsFile.h"
#include "link/DirectoryEvents.h"
#include "link/PortWatcher.h"
#include "sim/ReaderSimulator.h"
#include "station/Station.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

PortRecord adapter(const QString& description, const QString& manufacturer, const QString& serial, quint16 vendor,
                   quint16 product, const QString& place)
{
    return PortRecord{{}, description, manufacturer, serial, vendor, product, place, 0};
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int fail(const char* what)
{
    std::fprintf(stderr, "station_scene: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir files;
    QHash<QString, PortRecord> adapters = {
        {QStringLiteral("ttyS0"), PortRecord{}},
        {QStringLiteral("ttyUSB0"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("A50285BI"), 0x0403, 0x6001, QStringLiteral("1-1.1"))},
        {QStringLiteral("ttyUSB1"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("A9GLU3KQ"), 0x0403, 0x6001, QStringLiteral("1-1.2"))},
        {QStringLiteral("ttyUSB2"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("A10K7WQ2"), 0x0403, 0x6001, QStringLiteral("1-1.3"))},
        {QStringLiteral("ttyUSB3"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("AB0LX4RT"), 0x0403, 0x6001, QStringLiteral("1-1.4"))},
        {QStringLiteral("ttyUSB4"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("A50285BI"), 0x0403, 0x6001, QStringLiteral("1-2.1"))},
        {QStringLiteral("ttyUSB5"), adapter(QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                                            QStringLiteral("A7Y3MZ01"), 0x0403, 0x6001, QStringLiteral("1-2.2"))},
    };
    const auto scan = [&] {
        QList<PortRecord> ports;
        for (const QString& name : QDir(folder.path()).entryList(QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            PortRecord record = adapters.value(name);
            record.port = folder.filePath(name);
            ports.append(record);
        }
        return ports;
    };

    std::map<QString, std::unique_ptr<ReaderSimulator>> readers;
    const auto plug = [&](const QString& name) -> ReaderSimulator& {
        std::unique_ptr<ReaderSimulator>& reader = readers[name];
        reader = std::make_unique<ReaderSimulator>();
        const CommandResult started = reader->start(folder.filePath(name));
        if (!started.succeeded())
            std::fprintf(stderr, "station_scene: %s\n", qPrintable(started.message));
        return *reader;
    };
    plug(QStringLiteral("ttyS0")); // there before the start

    auto events = DirectoryEvents::watch(folder.path());
    if (!events.succeeded())
        return fail(qPrintable(events.failure().message));
    TForm1 form(std::make_unique<PortWatcher>(std::move(events).value(), scan));
    form.show();
    if (!QTest::qWaitFor([&] { return form.ComboBox1->count() == 1; }))
        return fail("the port there before the start did not come");

    // The site's settings and a firmware image of 40 blocks.
    SettingValues settings;
    settings.text(Setting::FormatDefault) = "%02X%02X%02X%02X\\r\\n";
    settings.text(Setting::ArgumentsDefault) = "b0 b1 b2 b3";
    settings.text(Setting::NoCard) = "-";
    const QString settingsFile = files.filePath(QStringLiteral("entrance.cfg"));
    const QString image = files.filePath(QStringLiteral("vireo-2.1.rom"));
    QByteArray imageBytes(40 * 262, 'U');
    imageBytes += QByteArray(4, '\0');
    qToLittleEndian<quint32>(quint32(40 * 262 + 4), imageBytes.data() + 40 * 262);
    if (!SaveSettingsFile(settingsFile, settings).succeeded() || !writeFile(image, imageBytes))
        return fail("no files");

    form.StationAction->trigger();
    StationWindow* window = form.StationWin;
    window->move(0, 0);
    window->SettingsFileEdit->setText(settingsFile);
    window->NetworkBox->setCurrentIndex(2);
    window->ImageEdit->setText(image);
    window->JournalEdit->setText(files.filePath(QStringLiteral("journal.csv")));
    window->show();
    window->StartButton->click();
    Station* station = window->station();
    if (!station)
        return fail("the station did not start");
    const auto stateOf = [&](int place) {
        const std::optional<StationPlace> shown = station->places().value(place);
        return shown ? std::optional(shown->state) : std::nullopt;
    };
    const auto waitFor = [](const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); };

    // Place by place, in the order they are plugged.
    const auto take = [&](const QString& name) -> ReaderSimulator& {
        const qsizetype places = station->places().size();
        ReaderSimulator& reader = plug(name);
        if (!waitFor([&] { return station->places().size() > places; }))
            std::fprintf(stderr, "station_scene: %s was not taken\n", qPrintable(name));
        return reader;
    };
    take(QStringLiteral("ttyUSB0"));
    take(QStringLiteral("ttyUSB5"));
    take(QStringLiteral("ttyUSB1")).hangUpWhenReceived("ZNOC");
    ReaderSimulator& writing = take(QStringLiteral("ttyUSB3"));
    if (!waitFor([&] {
            const std::optional<StationPlace>& place = station->places().value(3);
            return place && place->state == StationPlace::State::Running && place->step == PortStep::Writing;
        }))
        return fail("no reader came to writing");
    writing.setReplyDelay(900); // a slow write, to be seen
    if (!waitFor([&] {
            return stateOf(0) == StationPlace::State::Done && stateOf(1) == StationPlace::State::Done
                   && stateOf(2) == StationPlace::State::Failed;
        }))
        return fail("the first readers did not end");
    ReaderSimulator& uploading = plug(QStringLiteral("ttyUSB2"));
    uploading.setPacing(true);
    if (!waitFor([&] { return station->places().size() == 5; }))
        return fail("the uploading reader was not taken");
    take(QStringLiteral("ttyUSB4")); // the first reader's serial number again
    if (!waitFor([&] {
            const std::optional<StationPlace>& place = station->places().value(4);
            return place && place->step == PortStep::Uploading && place->blocksDone >= 14
                   && stateOf(5) == StationPlace::State::Skipped;
        }))
        return fail("the upload did not get under way");
    readers[QStringLiteral("ttyUSB5")]->stop(); // its place waits for the next one
    if (!waitFor([&] { return !station->places().at(1); }))
        return fail("the place was not freed");
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
