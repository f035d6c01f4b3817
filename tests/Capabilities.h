#pragma once
// Root without some of its powers, for a while: a test that runs as root
// (CI does) plays the installer who is not -- a port in exclusive mode
// refuses him (CAP_SYS_ADMIN), another user's processes are closed to him
// (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_SYS_PTRACE). Without root there
// is nothing to drop, and the test sees what the installer sees anyway.
// Capabilities belong to a thread: the one that makes the object.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

class WithoutCapabilities
{
public:
    explicit WithoutCapabilities(std::initializer_list<int> capabilities)
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int capability : capabilities)
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }

    ~WithoutCapabilities()
    {
        if (dropped_)
            ::syscall(SYS_capset, &header_, saved_);
    }

    WithoutCapabilities(const WithoutCapabilities&) = delete;
    WithoutCapabilities& operator=(const WithoutCapabilities&) = delete;

    bool dropped() const { return dropped_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// In a child process before it runs its program (QProcess's child process
// modifier): the program will not have `capability`, even as root.
inline void DropCapabilityForGood(int capability)
{
    ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}
