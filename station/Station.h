#pragma once
// The provisioning station: one settings file (and maybe a firmware image)
// for a stream of readers. Every port that appears once the station has
// started is configured without a click -- [upload], write, read-back check,
// store -- on a thread of its own (runner/), several at once; each ending
// goes into the journal. The ports present when it starts are left alone
// (a built-in /dev/ttyS0 is no reader the installer brought) until the
// installer takes one; a port pulled out and plugged in again counts as
// new.
//
// Each reader has a place, which it keeps until its reader is pulled out
// after it ended; the place then waits, free, for the next reader. A
// reader pulled out while it runs fails with the lost port's message and
// keeps its place until a reader comes to that port again. A reader whose USB serial number was configured already in this
// session waits for the installer instead.
//
// No widgets: the window shows it, tests drive it alike.

#include "link/CommandResult.h"
#include "link/PortScanEntry.h"
#include "runner/PortRunner.h"
#include "station/StationSetup.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class JournalWriter;
class PortSource;

struct StationPlace
{
    enum class State {
        Waiting, // for its turn
        Running,
        Done,
        Failed,
        Skipped, // configured already in this session: waits for the installer
    };

    PortRecord port;
    State state = State::Waiting;
    PortStep step = PortStep::Writing; // Running
    int blocksDone = 0;                // Running, uploading
    int blocksTotal = 0;
    QString message;           // Done, Failed: the command's message
    bool gone = false;         // pulled out while it ran
    bool notInJournal = false; // its line could not be written
};

struct StationCounts
{
    int done = 0;
    int failed = 0;
    int total = 0; // every reader taken: done, failed and those under way
};

class Station : public QObject
{
    Q_OBJECT
public:
    // At most this many readers run at once; more wait their turn.
    static constexpr int ReadersAtOnce = 32;

    // Follows `ports`, which must outlive the station.
    Station(PortSource& ports, StationSetup setup, QObject* parent = nullptr);
    ~Station() override; // stops the readers at a safe point and waits for them

    // Opens the journal and begins: the ports present now are left alone
    // (untaken()), every port that comes from now on is configured. The
    // journal's failure when it cannot be opened; the station then does not
    // begin.
    CommandResult start();
    const StationSetup& setup() const { return setup_; }

    // The places, in their order; a free place (waiting for a reader) is
    // empty. Places are added as readers come, never taken away.
    const QList<std::optional<StationPlace>>& places() const { return places_; }
    StationCounts counts() const { return counts_; }
    // The ports present at the start and still there that were not taken.
    const QList<PortRecord>& untaken() const { return untaken_; }

    // Configures the reader on `port`: one of untaken(), or one skipped as
    // configured already. Nothing for any other port, or once stopped.
    void take(const QString& port);

    // Readers are being configured, or their lines written.
    bool busy() const;
    // Stops every reader at a safe point (its exchange ends before its next
    // request; the reader is left as after a failed write or upload) and
    // takes no more; idle() follows.
    void stop();
    // The journal could not be written: no reader is taken any more. Its
    // message; empty while the station runs.
    QString stoppedBecause() const { return stoppedBecause_; }

Q_SIGNALS:
    void placeChanged(int place); // also when it was freed or added
    void countsChanged();
    void untakenChanged();
    // A reader ended: configured, or not.
    void readerEnded(bool configured);
    // The journal could not be written: the station takes no more readers.
    void stoppedByJournal(const QString& message);
    // No longer busy(): nothing runs, every line is written; also at once
    // after stop() when nothing ran.
    void idle();

private:
    void portsChanged();
    void came(const PortRecord& port);
    void gone(const QString& port);
    // Puts the reader on `port` into a place and, unless it is skipped,
    // runs it.
    void begin(const PortRecord& port, bool again);
    int placeFor(const QString& port) const;
    void run(int place);
    void runnerChanged(size_t job);
    void ended(int place, size_t job);
    void journal(const StationPlace& place, const CommandResult& ended, const PortResult& result);
    void journalEnded(quint64 line, const QString& failure);
    void freePlace(int place);
    void tellIfIdle();

    PortSource& ports_;
    const StationSetup setup_;
    PortRunner runner_{ReadersAtOnce};
    std::unique_ptr<JournalWriter> journal_;
    QList<std::optional<StationPlace>> places_;
    QHash<size_t, int> placeOfJob_; // the jobs that have not ended
    QList<PortRecord> untaken_;
    QSet<QString> present_;    // the port names present at the last look
    QSet<QString> configured_; // USB serial numbers configured in this session
    StationCounts counts_;
    QHash<quint64, QString> linesUnwritten_; // given to the journal: the port of each
    quint64 nextLine_ = 0;
    bool started_ = false;
    bool stopping_ = false;
    QString stoppedBecause_;
};
