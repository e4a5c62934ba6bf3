// Without CAP_SYS_ADMIN in the effective set while it lives, so that a device held in
// exclusive use refuses this process as it refuses an ordinary user (the tests run as root).
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ostrel::test
{

class WithoutSysAdmin
{
public:
    WithoutSysAdmin()
    {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[CAP_SYS_ADMIN / 32].effective &= ~(1u << (CAP_SYS_ADMIN % 32));
        changed = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~WithoutSysAdmin()
    {
        if (changed)
            ::syscall(SYS_capset, &header, saved);
    }
    WithoutSysAdmin(const WithoutSysAdmin &) = delete;
    WithoutSysAdmin &operator=(const WithoutSysAdmin &) = delete;

private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool changed = false;
};

} // namespace ostrel::test
