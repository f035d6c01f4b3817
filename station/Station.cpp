#include "station/Station.h"

#include "format/CodePage.h"
#include "link/LinkMessages.h"
#include "link/PortSource.h"
#include "station/JournalFile.h"
#include "station/JournalLine.h"
#include "station/JournalWriter.h"

#include <QDateTime>
#include <QDir>

namespace {

QByteArray deviceNameOf(const PortRecord& port)
{
    return ToAnsi(port.port);
}

} // namespace

Station::Station(PortSource& ports, StationSetup setup, QObject* parent)
    : QObject(parent), ports_(ports), setup_(std::move(setup))
{
    connect(&runner_, &PortRunner::changed, this, &Station::runnerChanged);
}

Station::~Station()
{
    // The runner stops its readers as it goes, and tells of those that never
    // started: nothing here is left to hear it.
    disconnect(&runner_, nullptr, this, nullptr);
}

CommandResult Station::start()
{
    auto file = std::make_unique<JournalFile>();
    if (const CommandResult opened = file->open(setup_.journalFile); !opened.succeeded())
        return opened;
    journal_ = std::make_unique<JournalWriter>(std::move(file));
    connect(journal_.get(), &JournalWriter::written, this, [this](quint64 job) { journalEnded(job, {}); });
    connect(journal_.get(), &JournalWriter::failed, this, &Station::journalEnded);

    started_ = true;
    untaken_ = ports_.ports();
    for (const PortRecord& port : std::as_const(untaken_))
        present_.insert(port.port);
    connect(&ports_, &PortSource::portsChanged, this, &Station::portsChanged);
    Q_EMIT untakenChanged();
    return {};
}

void Station::take(const QString& port)
{
    if (!started_ || stopping_ || !stoppedBecause_.isEmpty())
        return;
    for (qsizetype i = 0; i < untaken_.size(); ++i) {
        if (untaken_.at(i).port == port) {
            const PortRecord record = untaken_.takeAt(i);
            Q_EMIT untakenChanged();
            begin(record, true);
            return;
        }
    }
    const int place = placeFor(port);
    if (place >= 0 && places_.at(place)->state == StationPlace::State::Skipped)
        begin(places_.at(place)->port, true);
}

bool Station::busy() const
{
    return runner_.busy() || !linesUnwritten_.isEmpty();
}

void Station::stop()
{
    stopping_ = true;
    runner_.stop();
    tellIfIdle();
}

void Station::portsChanged()
{
    const QList<PortRecord> now = ports_.ports();
    QSet<QString> names;
    for (const PortRecord& port : now)
        names.insert(port.port);
    for (const QString& name : std::as_const(present_)) {
        if (!names.contains(name))
            gone(name);
    }
    const QSet<QString> before = std::exchange(present_, names);
    for (const PortRecord& port : now) {
        if (!before.contains(port.port))
            came(port);
    }
}

void Station::came(const PortRecord& port)
{
    if (stopping_ || !stoppedBecause_.isEmpty())
        return;
    begin(port, false);
}

void Station::gone(const QString& port)
{
    if (untaken_.removeIf([&port](const PortRecord& record) { return record.port == port; }) > 0)
        Q_EMIT untakenChanged();
    const int place = placeFor(port);
    if (place < 0)
        return;
    StationPlace& reader = *places_[place];
    if (reader.state != StationPlace::State::Waiting && reader.state != StationPlace::State::Running) {
        if (!reader.gone) // a reader that failed because it was pulled out stays to be seen
            freePlace(place);
        return;
    }
    // Its line is gone with it: it ends now, whatever step it was in.
    reader.gone = true;
    // A job stopped before its turn ends at once, and leaves placeOfJob_.
    for (const size_t job : placeOfJob_.keys(place))
        runner_.stop(job);
}

void Station::begin(const PortRecord& port, bool again)
{
    int place = placeFor(port.port);
    if (place < 0 || places_.at(place)->state == StationPlace::State::Running
        || places_.at(place)->state == StationPlace::State::Waiting) {
        place = int(places_.indexOf(std::nullopt));
        if (place < 0) {
            place = int(places_.size());
            places_.append(std::nullopt);
        }
    }
    StationPlace reader;
    reader.port = port;
    const bool configured = !port.serialNumber.isEmpty() && configured_.contains(port.serialNumber);
    reader.state = configured && !again ? StationPlace::State::Skipped : StationPlace::State::Waiting;
    places_[place] = reader;
    Q_EMIT placeChanged(place);
    if (reader.state == StationPlace::State::Waiting)
        run(place);
}

// The place of the reader last on `port`, or -1.
int Station::placeFor(const QString& port) const
{
    for (qsizetype i = 0; i < places_.size(); ++i) {
        if (places_.at(i) && places_.at(i)->port.port == port)
            return int(i);
    }
    return -1;
}

void Station::run(int place)
{
    PortTask task;
    task.command = Command::Write;
    task.deviceName = deviceNameOf(places_.at(place)->port);
    task.settings = &setup_.settings;
    task.verify = setup_.verify;
    task.image = setup_.image ? &*setup_.image : nullptr;
    ++counts_.total;
    Q_EMIT countsChanged();
    const size_t job = runner_.size();
    placeOfJob_.insert(job, place);
    runner_.add([task](PortLine& line, const PortProgress& progress) { return RunPortTask(task, line, progress); });
}

void Station::runnerChanged(size_t job)
{
    const auto found = placeOfJob_.constFind(job);
    if (found == placeOfJob_.cend())
        return;
    const int place = found.value();
    const PortState& state = runner_.state(job);
    if (state.finished) {
        placeOfJob_.erase(found);
        ended(place, job);
        return;
    }
    StationPlace& reader = *places_[place];
    reader.state = state.started ? StationPlace::State::Running : StationPlace::State::Waiting;
    reader.step = state.step;
    reader.blocksDone = state.blocksDone;
    reader.blocksTotal = state.blocksTotal;
    Q_EMIT placeChanged(place);
}

void Station::ended(int place, size_t job)
{
    StationPlace& reader = *places_[place];
    const PortState& state = runner_.state(job);
    CommandResult result = state.result.ended;
    if (reader.gone && !result.succeeded())
        result = {CommandResult::PortLost, PortLostMessage(deviceNameOf(reader.port))};
    else if (result.end == CommandResult::Aborted)
        result.message = tr("Настройка прервана: станцию закрыли.");
    reader.gone = reader.gone || result.end == CommandResult::PortLost;
    const bool configured = result.succeeded();
    reader.state = configured ? StationPlace::State::Done : StationPlace::State::Failed;
    reader.message = result.message;
    if (configured) {
        ++counts_.done;
        if (!reader.port.serialNumber.isEmpty())
            configured_.insert(reader.port.serialNumber);
    } else {
        ++counts_.failed;
    }
    if (state.started) // a reader never touched leaves no line
        journal(reader, result, state.result);
    Q_EMIT countsChanged();
    Q_EMIT readerEnded(configured);
    if (reader.gone && configured)
        freePlace(place); // pulled out just as it finished
    else
        Q_EMIT placeChanged(place);
    tellIfIdle();
}

void Station::journal(const StationPlace& place, const CommandResult& ended, const PortResult& result)
{
    JournalEntry entry;
    entry.time = QDateTime::currentDateTime();
    entry.port = place.port.port;
    entry.serialNumber = place.port.serialNumber;
    entry.version = result.version;
    entry.settingsFile = QDir::toNativeSeparators(setup_.settingsFile);
    entry.settingsSha256 = setup_.settingsSha256;
    if (setup_.image) {
        entry.imageFile = QDir::toNativeSeparators(setup_.imageFile);
        entry.imageSha256 = setup_.imageSha256;
    }
    entry.outcome = ended.succeeded()                     ? tr("настроен")
                    : ended.end == CommandResult::Aborted ? tr("прерван")
                                                          : tr("ошибка");
    entry.message = ended.message;
    for (const SettingDifference& difference : result.differences)
        entry.differences.append(SettingName(difference.setting));
    const quint64 line = nextLine_++;
    linesUnwritten_.insert(line, place.port.port);
    journal_->append(JournalLine(entry), line);
}

void Station::journalEnded(quint64 line, const QString& failure)
{
    const QString port = linesUnwritten_.take(line);
    if (failure.isEmpty()) {
        tellIfIdle();
        return;
    }
    if (const int place = placeFor(port); place >= 0 && places_.at(place)->state != StationPlace::State::Running) {
        places_[place]->notInJournal = true;
        Q_EMIT placeChanged(place);
    }
    if (stoppedBecause_.isEmpty()) {
        stoppedBecause_ = failure;
        Q_EMIT stoppedByJournal(failure);
    }
    tellIfIdle();
}

void Station::freePlace(int place)
{
    places_[place].reset();
    Q_EMIT placeChanged(place);
}

void Station::tellIfIdle()
{
    if (!busy())
        Q_EMIT idle();
}
