#pragma once
// The far end of a serial line for the link tests: a pseudo-terminal
// (sim/PseudoTerminal) whose slave the code under test opens by path, while a thread of the test reads
// the master, records every byte and, on request, answers a trigger text.
// Independent of the GUI thread, so the far end keeps working while the code
// under test blocks or waits in a nested event loop.

#include "sim/PseudoTerminal.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

class PtyPeer
{
public:
    PtyPeer()
    {
        if (line_.open(PseudoTerminal::Slave::KeptOpen).succeeded())
            reader_ = std::thread([this] { run(); });
    }

    ~PtyPeer() { hangUp(); }

    // The far end goes away, as when a USB adapter is pulled: the master
    // closes and the line hangs up under the code under test.
    void hangUp()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        line_.close();
    }

    bool ok() const { return reader_.joinable(); }
    QString path() const { return line_.slavePath(); }

    // The line settings as the code under test left them.
    termios lineSettings() const
    {
        termios t{};
        ::tcgetattr(line_.slave(), &t);
        return t;
    }

    // Sends bytes to the code under test (from the peer's thread, so the
    // caller never blocks on a full line).
    void send(const QByteArray& bytes) { schedule({bytes}, 0, 0); }

    // From now on, each time `trigger` has been received, waits `delayMs`
    // and then sends `chunks`, `gapMs` apart. An empty trigger answers nothing.
    void answer(const QByteArray& trigger, const QList<QByteArray>& chunks, int gapMs = 0, int delayMs = 0)
    {
        std::lock_guard lock(mutex_);
        trigger_ = trigger;
        chunks_ = chunks;
        gapMs_ = gapMs;
        delayMs_ = delayMs;
        pending_.clear();
    }

    QByteArray received() const
    {
        std::lock_guard lock(mutex_);
        return received_;
    }

    // Waits until at least `count` bytes have been received in all.
    bool waitForReceivedSize(qsizetype count, int timeoutMs) const
    {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Outgoing
    {
        Clock::time_point due;
        QByteArray bytes;
    };

    void schedule(const QList<QByteArray>& chunks, int gapMs, int delayMs)
    {
        std::lock_guard lock(mutex_);
        auto due = Clock::now() + std::chrono::milliseconds(delayMs);
        for (const QByteArray& chunk : chunks) {
            outbox_.push_back({due, chunk});
            due += std::chrono::milliseconds(gapMs);
        }
    }

    void run()
    {
        const int master = line_.master();
        char buf[4096];
        while (!stop_) {
            bool sendNow = false;
            int idleMs = 20; // also how soon a stop is noticed
            {
                std::lock_guard lock(mutex_);
                if (!outbox_.empty()) {
                    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(outbox_.front().due - Clock::now());
                    sendNow = wait.count() <= 0;
                    idleMs = std::clamp(int(wait.count()), 0, idleMs);
                }
            }
            pollfd p{master, short(POLLIN | (sendNow ? POLLOUT : 0)), 0};
            if (::poll(&p, 1, idleMs) <= 0)
                continue;
            if (p.revents & POLLIN) {
                const ssize_t n = ::read(master, buf, sizeof buf);
                if (n > 0)
                    take(buf, n);
            }
            if (p.revents & POLLOUT) {
                std::lock_guard lock(mutex_);
                Outgoing& next = outbox_.front();
                const ssize_t n = ::write(master, next.bytes.constData(), size_t(next.bytes.size()));
                if (n > 0)
                    next.bytes.remove(0, n);
                if (next.bytes.isEmpty())
                    outbox_.erase(outbox_.begin());
            }
        }
    }

    void take(const char* bytes, ssize_t n)
    {
        QList<QByteArray> reply;
        int gap = 0;
        int delay = 0;
        {
            std::lock_guard lock(mutex_);
            gap = gapMs_;
            delay = delayMs_;
            received_.append(bytes, n);
            if (!trigger_.isEmpty()) {
                pending_.append(bytes, n);
                qsizetype at;
                while ((at = pending_.indexOf(trigger_)) >= 0) {
                    pending_.remove(0, at + trigger_.size());
                    reply += chunks_;
                }
            }
        }
        arrived_.notify_all();
        if (!reply.isEmpty())
            schedule(reply, gap, delay);
    }

    PseudoTerminal line_;
    std::thread reader_;
    std::atomic_bool stop_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    QByteArray received_;
    QByteArray trigger_;
    QByteArray pending_;
    QList<QByteArray> chunks_;
    std::vector<Outgoing> outbox_;
    int gapMs_ = 0;
    int delayMs_ = 0;
};
