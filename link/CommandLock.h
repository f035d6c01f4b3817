#pragma once
// Reader commands exclude one another: while one talks to the reader (its
// waits keep the window live), another that would reopen the port under it
// is refused. One lock for the whole program.

class CommandLock
{
public:
    bool busy() const { return busy_; }

    // Held for the length of one reader command.
    class Guard
    {
    public:
        explicit Guard(CommandLock& lock) : lock_(lock.busy_ ? nullptr : &lock)
        {
            if (lock_)
                lock_->busy_ = true;
        }
        ~Guard()
        {
            if (lock_)
                lock_->busy_ = false;
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // False when another command held the lock already.
        bool acquired() const { return lock_ != nullptr; }

    private:
        CommandLock* lock_;
    };

private:
    bool busy_ = false;
};
