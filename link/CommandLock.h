#pragma once
// Reader commands exclude one another: while one talks to the reader (its
// waits keep the window live), another that would reopen the port under it
// is refused. One lock for the whole program.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The reader commands, as the lock knows who holds it. Compare: a read that
// fills nothing in the window (its comparison with a file). Station: the
// provisioning station's window is open.
enum class ReaderCommand { Read, Write, Firmware, CheckView, Compare, Station };

class CommandLock
{
public:
    bool busy() const { return running_.has_value(); }
    // The command that holds the lock, if any.
    std::optional<ReaderCommand> running() const { return running_; }

    // Runs `then` as soon as no command holds the lock: at once when none
    // does, else right after the running command has released it.
    void WhenFree(std::function<void()> then)
    {
        if (!busy())
            then();
        else
            whenFree_.push_back(std::move(then));
    }

    // Held for the length of one reader command.
    class Guard
    {
    public:
        Guard(CommandLock& lock, ReaderCommand command) : lock_(lock.busy() ? nullptr : &lock)
        {
            if (lock_)
                lock_->running_ = command;
        }
        ~Guard()
        {
            if (!lock_)
                return;
            lock_->running_.reset();
            for (auto& then : std::exchange(lock_->whenFree_, {}))
                then();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // False when another command held the lock already.
        bool acquired() const { return lock_ != nullptr; }

    private:
        CommandLock* lock_;
    };

private:
    std::optional<ReaderCommand> running_;
    std::vector<std::function<void()>> whenFree_;
};
