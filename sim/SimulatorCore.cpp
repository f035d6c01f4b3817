#include "sim/SimulatorCore.h"

namespace {

// Spontaneous card lines are skipped while this much output is still queued
// (the program that has the port open does not read it).
constexpr qsizetype CardLineBacklog = 4096;
// A boot loader that has taken blocks and then hears nothing starts the new
// firmware, so the reader answers requests again.
constexpr std::chrono::milliseconds BootLoaderIdleRestart{3000};

} // namespace

bool SimulatorCore::take(const char* bytes, qsizetype count, SimTime now)
{
    received.append(bytes, count);
    receivedChanged.notify_all();
    lastInputAt_ = now;
    if (!hangUpNeedle.isEmpty() && received.indexOf(hangUpNeedle, hangUpFrom) >= 0) {
        // Pulled as the bytes arrive: the reader never acts on them.
        hangUpNeedle.clear();
        log.append({false, QByteArray(bytes, count), SimTimeNs(now), SimTimeNs(now)});
        return true;
    }

    // On a paced line the bytes that came in one read arrive one after the
    // other, so the reply to a request waits until its last byte is in.
    LineEvent event{false, QByteArray(bytes, count), 0, 0};
    for (qsizetype i = 0; i < count; ++i) {
        const SimTime arrived = output.received(now);
        if (i == 0)
            event.firstByteNs = SimTimeNs(arrived);
        event.lastByteNs = SimTimeNs(arrived);
        if (std::optional<QByteArray> answer = reader.take(bytes[i]))
            reply(*answer, arrived);
    }
    log.append(std::move(event));
    return false;
}

void SimulatorCore::reply(const QByteArray& bytes, SimTime requestArrived)
{
    if (silent)
        return;
    output.queue(before + bytes + after, requestArrived + replyDelay);
}

OutputScheduler::Turn SimulatorCore::serve(SimTime now, bool portOpen, const OutputScheduler::Write& write)
{
    if (lineOpen && !portOpen)
        output.discard(); // a serial line keeps nothing for the next program to open the port
    lineOpen = portOpen;
    const CardLines::Turn cards =
        cardLines.turn(now, lastInputAt_, lineOpen && output.queued() < CardLineBacklog, reader);
    if (!cards.line.isEmpty())
        output.queue(cards.line, now);
    const std::optional<SimTime> restartDue = restartAfterUpload(now);
    OutputScheduler::Turn turn;
    if (lineOpen)
        turn = output.write(now, write, [this](LineEvent event) { log.append(std::move(event)); });
    else
        output.discard(); // replies and raw output the line cannot carry
    for (const auto& due : {cards.nextDue, restartDue})
        if (due && (!turn.nextDue || *due < *turn.nextDue))
            turn.nextDue = due;
    return turn;
}

std::optional<SimTime> SimulatorCore::restartAfterUpload(SimTime now)
{
    if (!reader.inBootLoader || reader.bootFrames.isEmpty() || !lastInputAt_)
        return std::nullopt;
    if (now < *lastInputAt_ + BootLoaderIdleRestart)
        return *lastInputAt_ + BootLoaderIdleRestart;
    reader.leaveBootLoader();
    return std::nullopt;
}

void SimulatorCore::plugIn(SimTime now)
{
    output.discard();
    lineOpen = false;
    lineGone = false;
    hangUpNeedle.clear();
    reader.leaveBootLoader();
    cardLines.restart(now);
}

void SimulatorCore::pull()
{
    lineOpen = false;
    lineGone = true;
    output.discard();
}
