#include "sim/ReaderSimulator.h"

#include "link/CommandResult.h"
#include "sim/PtyLine.h"
#include "sim/SimulatorCore.h"

#include <algorithm>

using std::chrono::milliseconds;

ReaderSimulator::ReaderSimulator()
    : ReaderSimulator([](std::mutex& mutex, SimulatorCore& core) { return std::make_unique<PtyLine>(mutex, core); })
{
}

ReaderSimulator::ReaderSimulator(const SimulatorLineMaker& makeLine)
    : core_(std::make_unique<SimulatorCore>()), line_(makeLine(mutex_, *core_))
{
}

ReaderSimulator::~ReaderSimulator()
{
    stop();
}

CommandResult ReaderSimulator::start(const QString& linkPath)
{
    std::lock_guard running(lifecycle_);
    if (line_->started() && !hungUp())
        return {CommandResult::Failed, QStringLiteral("the simulator is already running")};
    line_->stop(); // what a hang-up left behind
    return line_->start(linkPath);
}

void ReaderSimulator::stop()
{
    std::lock_guard running(lifecycle_);
    line_->stop();
}

void ReaderSimulator::hangUpWhenReceived(const QByteArray& needle)
{
    std::lock_guard lock(mutex_);
    core_->hangUpNeedle = needle;
    core_->hangUpFrom = core_->received.size();
}

bool ReaderSimulator::hungUp() const
{
    std::lock_guard lock(mutex_);
    return core_->lineGone;
}

QString ReaderSimulator::portPath() const
{
    return line_->portPath();
}

ReaderSettings ReaderSimulator::settings() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.settings;
}

void ReaderSimulator::setSettings(const ReaderSettings& s)
{
    std::lock_guard lock(mutex_);
    core_->reader.settings = s;
}

ReaderSettings ReaderSimulator::storedSettings() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.storedSettings;
}

int ReaderSimulator::storeCount() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.storeCount;
}

QByteArray ReaderSimulator::received() const
{
    std::lock_guard lock(mutex_);
    return core_->received;
}

void ReaderSimulator::clearReceived()
{
    std::lock_guard lock(mutex_);
    core_->received.clear();
}

bool ReaderSimulator::waitForReceived(const QByteArray& needle, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return core_->receivedChanged.wait_for(lock, milliseconds(std::max(timeoutMs, 0)),
                                           [&] { return core_->received.contains(needle); });
}

QList<LineEvent> ReaderSimulator::lineLog() const
{
    std::lock_guard lock(mutex_);
    return core_->log;
}

void ReaderSimulator::setFlood(bool on)
{
    std::lock_guard lock(mutex_);
    core_->output.setFlood(on);
    line_->wake();
}

void ReaderSimulator::setSilent(bool silent)
{
    std::lock_guard lock(mutex_);
    core_->silent = silent;
}

void ReaderSimulator::setErrorReply(const QByteArray& mnemonic, const QByteArray& reply)
{
    std::lock_guard lock(mutex_);
    if (reply.isEmpty())
        core_->reader.errorReplies.remove(mnemonic);
    else
        core_->reader.errorReplies.insert(mnemonic, reply);
}

void ReaderSimulator::setReplyDelay(int ms)
{
    std::lock_guard lock(mutex_);
    core_->replyDelay = milliseconds(std::max(ms, 0));
}

void ReaderSimulator::setChunking(int chunkBytes, int gapMs)
{
    std::lock_guard lock(mutex_);
    core_->output.setChunking(chunkBytes, milliseconds(gapMs));
}

void ReaderSimulator::setSurround(const QByteArray& before, const QByteArray& after)
{
    std::lock_guard lock(mutex_);
    core_->before = before;
    core_->after = after;
}

void ReaderSimulator::setDumpItem(const QByteArray& mnemonic, const QByteArray& item)
{
    std::lock_guard lock(mutex_);
    core_->reader.dumpItems.insert(mnemonic, item);
}

void ReaderSimulator::setVerbatimDump(const QByteArray& dump)
{
    std::lock_guard lock(mutex_);
    core_->reader.verbatimDump = dump;
}

void ReaderSimulator::setPacing(bool lineRate)
{
    std::lock_guard lock(mutex_);
    core_->output.setPacing(lineRate, line_->now());
    line_->wake();
}

void ReaderSimulator::setTextLimit(int bytes)
{
    std::lock_guard lock(mutex_);
    core_->reader.textLimit = std::max(bytes, 0);
}

void ReaderSimulator::sendRaw(const QByteArray& bytes)
{
    std::lock_guard lock(mutex_);
    core_->send(bytes, line_->now());
    line_->wake();
}

bool ReaderSimulator::inBootLoader() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.inBootLoader;
}

void ReaderSimulator::leaveBootLoader()
{
    std::lock_guard lock(mutex_);
    core_->reader.leaveBootLoader();
}

void ReaderSimulator::setGreetingAnswerAttempt(int attempt)
{
    std::lock_guard lock(mutex_);
    core_->reader.greetingAnswerAttempt = std::max(attempt, 0);
}

void ReaderSimulator::setUnacknowledgedFrame(int index)
{
    std::lock_guard lock(mutex_);
    core_->reader.unacknowledgedFrame = index;
}

int ReaderSimulator::greetingsReceived() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.greetingsReceived;
}

QList<QByteArray> ReaderSimulator::bootFrames() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.bootFrames;
}

QByteArray ReaderSimulator::bootPayload() const
{
    std::lock_guard lock(mutex_);
    return core_->reader.bootFrames.join();
}

void ReaderSimulator::setCardLines(int intervalMs, int cardType, const CardBytes& card)
{
    std::lock_guard lock(mutex_);
    core_->cardLines.set(milliseconds(intervalMs), cardType, card, line_->now());
    line_->wake();
}
