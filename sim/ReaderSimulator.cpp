#include "sim/ReaderSimulator.h"

#include "sim/PseudoTerminal.h"
#include "sim/SimulatedReader.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// One byte on a 9600-baud 8N1 line: start bit, eight data bits, stop bit.
constexpr nanoseconds ByteTime{10 * 1'000'000'000LL / 9600};

// Spontaneous card lines are skipped while this much output is still queued
// (the program that has the port open does not read it).
constexpr qsizetype CardLineBacklog = 4096;
// While no port is open on the line, how often to look whether one is: the
// master cannot be waited on then (it reports the hang-up without end).
constexpr milliseconds LineCheckInterval{5};
// What a flooding reader sends, over and over: no CR, no LF.
const QByteArray FloodText = QByteArray("FLOOD 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ ").repeated(16);

qint64 sinceEpochNs(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}
// Nobody presents a card to a reader that is being configured: card lines
// pause while requests come in.
constexpr std::chrono::milliseconds CardLinesQuietAfterInput{5000};
// A boot loader that has taken blocks and then hears nothing starts the new
// firmware, so the reader answers requests again.
constexpr std::chrono::milliseconds BootLoaderIdleRestart{3000};

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// A piece of output waiting for the line.
struct Chunk
{
    QByteArray bytes;
    Clock::time_point notBefore; // absolute earliest start
    milliseconds gapAfterPrevious{0};
    qsizetype written = 0;
    bool started = false;
    bool logged = true;        // goes into the line log (a flood does not)
    Clock::time_point readyAt; // set when it reaches the front of the queue
};

} // namespace

struct ReaderSimulator::Impl
{
    // Everything below is guarded by `mutex`, except the descriptors and the
    // thread, which only start() and stop() change (under `lifecycle`, while
    // the reader's thread is not running).
    mutable std::mutex mutex;
    mutable std::condition_variable receivedChanged;

    SimulatedReader reader;
    QByteArray received;
    QList<LineEvent> log;

    bool silent = false;
    milliseconds replyDelay{0};
    int chunkBytes = 0;
    milliseconds chunkGap{0};
    QByteArray before, after;
    bool pacing = false;
    bool flood = false;
    QByteArray hangUpNeedle;
    qsizetype hangUpFrom = 0; // where in `received` the needle may start

    std::deque<Chunk> output;
    qsizetype queuedBytes = 0;
    Clock::time_point outputLineFreeAt{}; // when the last paced byte finished
    Clock::time_point lastChunkDoneAt{};
    Clock::time_point inputLineFreeAt{}; // when the last paced received byte finished

    milliseconds cardInterval{0};
    int cardType = 0;
    CardBytes card{};
    bool cardNext = true; // the next spontaneous line is a card line (else no-card)
    Clock::time_point nextCardLineAt{};
    Clock::time_point lastInputAt{};

    // A port is open on the line (as far as the thread last looked).
    bool lineOpen = false;
    // The line was hung up; the thread has ended or is ending.
    bool lineGone = false;

    std::mutex lifecycle; // serialises start() and stop()
    int master = -1;
    int wake = -1;
    QString slavePath;
    QString linkPath;
    std::thread thread;
    std::atomic<bool> stopping{false};

    void wakeThread() const
    {
        if (wake >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t n = ::write(wake, &one, sizeof one);
        }
    }

    void run();
    bool portOpenOnLine() const;
    void dropUndelivered();
    void discardOutput();
    void pullLine();
    void finish();
    void takeInput(const char* bytes, qsizetype count, Clock::time_point now);
    void queue(const QByteArray& bytes, Clock::time_point notBefore);
    void reply(const QByteArray& bytes, Clock::time_point requestArrived);
    std::optional<Clock::time_point> writeOutput(Clock::time_point now, bool* blocked);
    std::optional<Clock::time_point> printCardLines(Clock::time_point now);
    std::optional<Clock::time_point> restartAfterUpload(Clock::time_point now);
};

void ReaderSimulator::Impl::run()
{
    while (!stopping.load()) {
        const bool open = portOpenOnLine();
        bool blocked = false;
        std::optional<Clock::time_point> nextDue;
        {
            std::lock_guard lock(mutex);
            if (lineOpen && !open)
                dropUndelivered();
            lineOpen = open;
            const Clock::time_point now = Clock::now();
            const auto cardDue = printCardLines(now);
            const auto restartDue = restartAfterUpload(now);
            if (lineOpen)
                nextDue = writeOutput(now, &blocked);
            else
                discardOutput(); // replies and raw output the line cannot carry
            for (const auto& due : {cardDue, restartDue})
                if (due && (!nextDue || *due < *nextDue))
                    nextDue = due;
            if (!lineOpen && (!nextDue || *nextDue > now + LineCheckInterval))
                nextDue = now + LineCheckInterval;
        }

        // While no port is open the master reports a hang-up on every poll:
        // then only the wake-up and the clock are waited on.
        pollfd fds[2] = {{open ? master : -1, short(POLLIN | (blocked ? POLLOUT : 0)), 0}, {wake, POLLIN, 0}};
        timespec timeout{};
        timespec* timeoutPointer = nullptr;
        if (nextDue) {
            const nanoseconds left = std::max(nanoseconds(0), *nextDue - Clock::now());
            timeout.tv_sec = time_t(left.count() / 1'000'000'000);
            timeout.tv_nsec = long(left.count() % 1'000'000'000);
            timeoutPointer = &timeout;
        }
        if (::ppoll(fds, 2, timeoutPointer, nullptr) < 0 && errno != EINTR)
            break;

        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t n = ::read(wake, &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard lock(mutex);
                takeInput(buffer, n, Clock::now());
                if (lineGone)
                    return;
            }
        }
    }
}

// A port is open on the slave when the master reports no hang-up, or while
// it still holds what the port wrote before it closed.
bool ReaderSimulator::Impl::portOpenOnLine() const
{
    pollfd line{master, POLLIN, 0};
    if (::poll(&line, 1, 0) < 0)
        return false;
    return (line.revents & POLLIN) || !(line.revents & POLLHUP);
}

// What the reader sent that nobody has read, and what waits to be sent, is
// lost: a serial line keeps nothing for the next program to open the port.
// What already sits in the slave's input is flushed through a descriptor of
// the slave's own, closed again at once.
void ReaderSimulator::Impl::dropUndelivered()
{
    const int slave = ::ioctl(master, TIOCGPTPEER, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave >= 0) {
        ::tcflush(slave, TCIFLUSH);
        ::close(slave);
    }
    ::tcflush(master, TCOFLUSH);
    discardOutput();
}

void ReaderSimulator::Impl::discardOutput()
{
    output.clear();
    queuedBytes = 0;
}

// The line goes away: the master closes (the port open on the slave sees a
// hang-up) and the link is removed, if it is still ours.
void ReaderSimulator::Impl::pullLine()
{
    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        char target[256];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, n) == slavePath.toLocal8Bit())
            ::unlink(link.constData());
    }
    if (master >= 0)
        ::close(master);
    master = -1;
    lineOpen = false;
    lineGone = true;
    discardOutput();
}

void ReaderSimulator::Impl::takeInput(const char* bytes, qsizetype count, Clock::time_point now)
{
    received.append(bytes, count);
    receivedChanged.notify_all();
    lastInputAt = now;
    if (!hangUpNeedle.isEmpty() && received.indexOf(hangUpNeedle, hangUpFrom) >= 0) {
        // Pulled as the bytes arrive: the reader never acts on them.
        hangUpNeedle.clear();
        log.append({false, QByteArray(bytes, count), sinceEpochNs(now), sinceEpochNs(now)});
        pullLine();
        return;
    }

    // On a paced line the bytes that came in one read arrive one after the
    // other, so the reply to a request waits until its last byte is in.
    if (pacing)
        inputLineFreeAt = std::max(inputLineFreeAt, now);
    LineEvent event{false, QByteArray(bytes, count), 0, 0};
    for (qsizetype i = 0; i < count; ++i) {
        Clock::time_point arrived = now;
        if (pacing) {
            inputLineFreeAt += ByteTime;
            arrived = inputLineFreeAt;
        }
        if (i == 0)
            event.firstByteNs = sinceEpochNs(arrived);
        event.lastByteNs = sinceEpochNs(arrived);
        if (std::optional<QByteArray> answer = reader.take(bytes[i]))
            reply(*answer, arrived);
    }
    log.append(std::move(event));
}

void ReaderSimulator::Impl::reply(const QByteArray& bytes, Clock::time_point requestArrived)
{
    if (silent)
        return;
    queue(before + bytes + after, requestArrived + replyDelay);
}

void ReaderSimulator::Impl::queue(const QByteArray& bytes, Clock::time_point notBefore)
{
    const qsizetype step = chunkBytes > 0 ? chunkBytes : std::max<qsizetype>(bytes.size(), 1);
    for (qsizetype from = 0; from < bytes.size(); from += step) {
        Chunk chunk;
        chunk.bytes = bytes.mid(from, step);
        chunk.notBefore = notBefore;
        chunk.gapAfterPrevious = from == 0 ? milliseconds(0) : chunkGap;
        queuedBytes += chunk.bytes.size();
        output.push_back(std::move(chunk));
    }
    wakeThread();
}

// Writes what is due; returns when to come back (none: nothing waits).
// *blocked is set when the pseudo-terminal takes no more for now.
std::optional<Clock::time_point> ReaderSimulator::Impl::writeOutput(Clock::time_point now, bool* blocked)
{
    for (;;) {
        // A flood goes on until a reply is due, and after it.
        if (flood && (output.empty() || (!output.front().started && output.front().notBefore > now))) {
            Chunk chunk;
            chunk.bytes = FloodText;
            chunk.notBefore = now;
            chunk.logged = false;
            queuedBytes += chunk.bytes.size();
            output.push_front(std::move(chunk));
        }
        if (output.empty())
            return std::nullopt;
        Chunk& chunk = output.front();
        if (!chunk.started) {
            chunk.started = true;
            chunk.readyAt = std::max(chunk.notBefore, lastChunkDoneAt + chunk.gapAfterPrevious);
            if (pacing)
                outputLineFreeAt = std::max(outputLineFreeAt, chunk.readyAt);
        }
        if (now < chunk.readyAt)
            return chunk.readyAt;

        qsizetype due = chunk.bytes.size() - chunk.written;
        if (pacing) {
            // A byte may leave once the line has had time to carry it.
            const auto carried = (now - outputLineFreeAt) / ByteTime;
            due = std::min<qsizetype>(due, std::max<qsizetype>(carried, 0));
            if (due == 0)
                return outputLineFreeAt + ByteTime;
        }
        const ssize_t n = ::write(master, chunk.bytes.constData() + chunk.written, size_t(due));
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) {
                *blocked = true;
                return std::nullopt;
            }
            // The line is gone; what was queued can never leave.
            discardOutput();
            return std::nullopt;
        }
        const Clock::time_point firstDone = pacing ? outputLineFreeAt + ByteTime : now;
        if (pacing)
            outputLineFreeAt += n * ByteTime;
        if (chunk.logged)
            log.append({true, chunk.bytes.mid(chunk.written, n), sinceEpochNs(firstDone),
                        sinceEpochNs(pacing ? outputLineFreeAt : now)});
        chunk.written += n;
        queuedBytes -= n;
        if (chunk.written < chunk.bytes.size()) {
            if (n < due) {
                *blocked = true;
                return std::nullopt;
            }
            continue;
        }
        lastChunkDoneAt = pacing ? outputLineFreeAt : now;
        output.pop_front();
    }
}

std::optional<Clock::time_point> ReaderSimulator::Impl::restartAfterUpload(Clock::time_point now)
{
    if (!reader.inBootLoader || reader.bootFrames.isEmpty())
        return std::nullopt;
    if (now < lastInputAt + BootLoaderIdleRestart)
        return lastInputAt + BootLoaderIdleRestart;
    reader.leaveBootLoader();
    return std::nullopt;
}

std::optional<Clock::time_point> ReaderSimulator::Impl::printCardLines(Clock::time_point now)
{
    if (cardInterval.count() <= 0)
        return std::nullopt;
    if (now < nextCardLineAt)
        return nextCardLineAt;
    if (lastInputAt.time_since_epoch().count() != 0 && now < lastInputAt + CardLinesQuietAfterInput) {
        nextCardLineAt = lastInputAt + CardLinesQuietAfterInput;
        return nextCardLineAt;
    }
    if (lineOpen && queuedBytes < CardLineBacklog) {
        const QByteArray line = cardNext ? reader.cardLine(cardType, card) : reader.noCardLine();
        if (!line.isEmpty())
            queue(line, now);
    }
    cardNext = !cardNext;
    nextCardLineAt += cardInterval;
    if (nextCardLineAt <= now) // fell behind (a stalled line): keep the rhythm from now on
        nextCardLineAt = now + cardInterval;
    return nextCardLineAt;
}

ReaderSimulator::ReaderSimulator() : d(std::make_unique<Impl>())
{
}

ReaderSimulator::~ReaderSimulator()
{
    stop();
}

bool ReaderSimulator::start(QString* error, const QString& linkPath)
{
    std::lock_guard running(d->lifecycle);
    if (d->thread.joinable() && !hungUp()) {
        if (error)
            *error = QStringLiteral("the simulator is already running");
        return false;
    }
    d->finish(); // what a hang-up left behind
    // The slave is not kept open: the master's hang-up then tells when no
    // port is open on the line.
    PseudoTerminal line;
    if (!line.open(PseudoTerminal::Slave::Closed, error))
        return false;
    int wake = -1;
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        if (wake >= 0)
            ::close(wake);
        return false;
    };
    wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0)
        return fail(systemError("eventfd"));

    const QByteArray name = QFile::encodeName(line.slavePath());
    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        struct stat existing
        {};
        if (::lstat(link.constData(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode))
                return fail(QStringLiteral("%1 exists and is not a symlink").arg(linkPath));
            ::unlink(link.constData()); // a stale link of an earlier run
        }
        if (::symlink(name.constData(), link.constData()) != 0)
            return fail(systemError("symlink"));
    }

    {
        std::lock_guard lock(d->mutex);
        d->master = line.releaseMaster();
        d->wake = wake;
        d->slavePath = line.slavePath();
        d->linkPath = linkPath;
        d->discardOutput();
        d->lineOpen = false;
        d->lineGone = false;
        d->hangUpNeedle.clear();
        d->reader.leaveBootLoader();
        d->nextCardLineAt = Clock::now() + d->cardInterval;
    }
    d->stopping = false;
    d->thread = std::thread([this] { d->run(); });
    return true;
}

void ReaderSimulator::Impl::finish()
{
    if (thread.joinable()) {
        stopping = true;
        wakeThread();
        thread.join();
    }
    std::lock_guard lock(mutex);
    if (master >= 0)
        pullLine();
    if (wake >= 0)
        ::close(wake);
    wake = -1;
}

void ReaderSimulator::stop()
{
    std::lock_guard running(d->lifecycle);
    d->finish();
}

void ReaderSimulator::hangUpWhenReceived(const QByteArray& needle)
{
    std::lock_guard lock(d->mutex);
    d->hangUpNeedle = needle;
    d->hangUpFrom = d->received.size();
}

bool ReaderSimulator::hungUp() const
{
    std::lock_guard lock(d->mutex);
    return d->lineGone;
}

QString ReaderSimulator::portPath() const
{
    std::lock_guard lock(d->mutex);
    return d->linkPath.isEmpty() ? d->slavePath : d->linkPath;
}

ReaderSettings ReaderSimulator::settings() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.settings;
}

void ReaderSimulator::setSettings(const ReaderSettings& s)
{
    std::lock_guard lock(d->mutex);
    d->reader.settings = s;
}

ReaderSettings ReaderSimulator::storedSettings() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.storedSettings;
}

int ReaderSimulator::storeCount() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.storeCount;
}

QByteArray ReaderSimulator::received() const
{
    std::lock_guard lock(d->mutex);
    return d->received;
}

void ReaderSimulator::clearReceived()
{
    std::lock_guard lock(d->mutex);
    d->received.clear();
}

bool ReaderSimulator::waitForReceived(const QByteArray& needle, int timeoutMs) const
{
    std::unique_lock lock(d->mutex);
    return d->receivedChanged.wait_for(lock, milliseconds(std::max(timeoutMs, 0)),
                                       [&] { return d->received.contains(needle); });
}

QList<LineEvent> ReaderSimulator::lineLog() const
{
    std::lock_guard lock(d->mutex);
    return d->log;
}

void ReaderSimulator::setFlood(bool on)
{
    std::lock_guard lock(d->mutex);
    d->flood = on;
    d->wakeThread();
}

void ReaderSimulator::setSilent(bool silent)
{
    std::lock_guard lock(d->mutex);
    d->silent = silent;
}

void ReaderSimulator::setErrorReply(const QByteArray& mnemonic, const QByteArray& reply)
{
    std::lock_guard lock(d->mutex);
    if (reply.isEmpty())
        d->reader.errorReplies.remove(mnemonic);
    else
        d->reader.errorReplies.insert(mnemonic, reply);
}

void ReaderSimulator::setReplyDelay(int ms)
{
    std::lock_guard lock(d->mutex);
    d->replyDelay = milliseconds(std::max(ms, 0));
}

void ReaderSimulator::setChunking(int chunkBytes, int gapMs)
{
    std::lock_guard lock(d->mutex);
    d->chunkBytes = std::max(chunkBytes, 0);
    d->chunkGap = milliseconds(std::max(gapMs, 0));
}

void ReaderSimulator::setSurround(const QByteArray& before, const QByteArray& after)
{
    std::lock_guard lock(d->mutex);
    d->before = before;
    d->after = after;
}

void ReaderSimulator::setDumpItem(const QByteArray& mnemonic, const QByteArray& item)
{
    std::lock_guard lock(d->mutex);
    d->reader.dumpItems.insert(mnemonic, item);
}

void ReaderSimulator::setVerbatimDump(const QByteArray& dump)
{
    std::lock_guard lock(d->mutex);
    d->reader.verbatimDump = dump;
}

void ReaderSimulator::setPacing(bool lineRate)
{
    std::lock_guard lock(d->mutex);
    d->pacing = lineRate;
    d->outputLineFreeAt = d->inputLineFreeAt = Clock::now();
    d->wakeThread();
}

void ReaderSimulator::setTextLimit(int bytes)
{
    std::lock_guard lock(d->mutex);
    d->reader.textLimit = std::max(bytes, 0);
}

void ReaderSimulator::sendRaw(const QByteArray& bytes)
{
    std::lock_guard lock(d->mutex);
    d->queue(bytes, Clock::now());
}

bool ReaderSimulator::inBootLoader() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.inBootLoader;
}

void ReaderSimulator::leaveBootLoader()
{
    std::lock_guard lock(d->mutex);
    d->reader.leaveBootLoader();
}

void ReaderSimulator::setGreetingAnswerAttempt(int attempt)
{
    std::lock_guard lock(d->mutex);
    d->reader.greetingAnswerAttempt = std::max(attempt, 0);
}

void ReaderSimulator::setUnacknowledgedFrame(int index)
{
    std::lock_guard lock(d->mutex);
    d->reader.unacknowledgedFrame = index;
}

int ReaderSimulator::greetingsReceived() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.greetingsReceived;
}

QList<QByteArray> ReaderSimulator::bootFrames() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.bootFrames;
}

QByteArray ReaderSimulator::bootPayload() const
{
    std::lock_guard lock(d->mutex);
    return d->reader.bootFrames.join();
}

void ReaderSimulator::setCardLines(int intervalMs, int cardType, const CardBytes& card)
{
    std::lock_guard lock(d->mutex);
    d->cardInterval = milliseconds(std::max(intervalMs, 0));
    d->cardType = cardType;
    d->card = card;
    d->cardNext = true;
    d->nextCardLineAt = Clock::now() + d->cardInterval;
    d->wakeThread();
}
