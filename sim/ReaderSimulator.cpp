#include "sim/ReaderSimulator.h"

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
// (nobody is reading the line).
constexpr qsizetype CardLineBacklog = 4096;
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

    bool silent = false;
    milliseconds replyDelay{0};
    int chunkBytes = 0;
    milliseconds chunkGap{0};
    QByteArray before, after;
    bool pacing = false;

    std::deque<Chunk> output;
    qsizetype queuedBytes = 0;
    Clock::time_point outputLineFreeAt{}; // when the last paced byte finished
    Clock::time_point lastChunkDoneAt{};
    Clock::time_point inputLineFreeAt{};  // when the last paced received byte finished

    milliseconds cardInterval{0};
    int cardType = 0;
    CardBytes card{};
    bool cardNext = true; // the next spontaneous line is a card line (else no-card)
    Clock::time_point nextCardLineAt{};
    Clock::time_point lastInputAt{};

    std::mutex lifecycle; // serialises start() and stop()
    int master = -1;
    int slave = -1;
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
        bool blocked = false;
        std::optional<Clock::time_point> nextDue;
        {
            std::lock_guard lock(mutex);
            const Clock::time_point now = Clock::now();
            const auto cardDue = printCardLines(now);
            const auto restartDue = restartAfterUpload(now);
            nextDue = writeOutput(now, &blocked);
            for (const auto& due : {cardDue, restartDue})
                if (due && (!nextDue || *due < *nextDue))
                    nextDue = due;
        }

        pollfd fds[2] = {{master, short(POLLIN | (blocked ? POLLOUT : 0)), 0}, {wake, POLLIN, 0}};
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
            }
        }
    }
}

void ReaderSimulator::Impl::takeInput(const char* bytes, qsizetype count, Clock::time_point now)
{
    received.append(bytes, count);
    receivedChanged.notify_all();
    lastInputAt = now;

    // On a paced line the bytes that came in one read arrive one after the
    // other, so the reply to a request waits until its last byte is in.
    if (pacing)
        inputLineFreeAt = std::max(inputLineFreeAt, now);
    for (qsizetype i = 0; i < count; ++i) {
        Clock::time_point arrived = now;
        if (pacing) {
            inputLineFreeAt += ByteTime;
            arrived = inputLineFreeAt;
        }
        if (std::optional<QByteArray> answer = reader.take(bytes[i]))
            reply(*answer, arrived);
    }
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
    while (!output.empty()) {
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
            output.clear();
            queuedBytes = 0;
            return std::nullopt;
        }
        chunk.written += n;
        queuedBytes -= n;
        if (pacing)
            outputLineFreeAt += n * ByteTime;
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
    return std::nullopt;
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
    if (queuedBytes < CardLineBacklog) {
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

ReaderSimulator::ReaderSimulator() : d(std::make_unique<Impl>()) {}

ReaderSimulator::~ReaderSimulator()
{
    stop();
}

bool ReaderSimulator::start(QString* error, const QString& linkPath)
{
    std::lock_guard running(d->lifecycle);
    if (d->thread.joinable()) {
        if (error)
            *error = QStringLiteral("the simulator is already running");
        return false;
    }
    int master = -1, slave = -1, wake = -1;
    auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        for (int fd : {wake, slave, master}) {
            if (fd >= 0)
                ::close(fd);
        }
        return false;
    };
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0)
        return fail(systemError("posix_openpt"));
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return fail(systemError("grantpt/unlockpt"));
    char name[128];
    if (::ptsname_r(master, name, sizeof name) != 0)
        return fail(systemError("ptsname_r"));
    // Our own slave descriptor stays open for the whole run: without it the
    // master reports a hang-up whenever no port has the line open.
    slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        return fail(systemError("open slave"));
    termios raw{};
    if (::tcgetattr(slave, &raw) != 0)
        return fail(systemError("tcgetattr"));
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B9600);
    ::cfsetospeed(&raw, B9600);
    if (::tcsetattr(slave, TCSANOW, &raw) != 0)
        return fail(systemError("tcsetattr"));
    wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake < 0)
        return fail(systemError("eventfd"));

    if (!linkPath.isEmpty()) {
        const QByteArray link = QFile::encodeName(linkPath);
        struct stat existing{};
        if (::lstat(link.constData(), &existing) == 0) {
            if (!S_ISLNK(existing.st_mode))
                return fail(QStringLiteral("%1 exists and is not a symlink").arg(linkPath));
            ::unlink(link.constData()); // a stale link of an earlier run
        }
        if (::symlink(name, link.constData()) != 0)
            return fail(systemError("symlink"));
    }

    {
        std::lock_guard lock(d->mutex);
        d->master = master;
        d->slave = slave;
        d->wake = wake;
        d->slavePath = QString::fromLocal8Bit(name);
        d->linkPath = linkPath;
        d->output.clear();
        d->queuedBytes = 0;
        d->nextCardLineAt = Clock::now() + d->cardInterval;
    }
    d->stopping = false;
    d->thread = std::thread([this] { d->run(); });
    return true;
}

void ReaderSimulator::stop()
{
    std::lock_guard running(d->lifecycle);
    if (!d->thread.joinable())
        return;
    d->stopping = true;
    d->wakeThread();
    d->thread.join();

    std::lock_guard lock(d->mutex);
    if (!d->linkPath.isEmpty()) {
        // Only our own link: another run may have taken the path meanwhile.
        const QByteArray link = QFile::encodeName(d->linkPath);
        char target[256];
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QByteArray(target, n) == d->slavePath.toLocal8Bit())
            ::unlink(link.constData());
    }
    for (int* fd : {&d->wake, &d->slave, &d->master}) {
        ::close(*fd);
        *fd = -1;
    }
    d->linkPath.clear();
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
