#include "platform/Rights.h"

#include <array>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform
{
namespace
{

using TCapabilities = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

bool Exchange(long call, TCapabilities& capabilities)
{
    __user_cap_header_struct thisThread{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(call, &thisThread, capabilities.data()) == 0;
}

} // namespace

bool HasRawFrameRight()
{
    TCapabilities capabilities{};
    return Exchange(SYS_capget, capabilities) &&
           (capabilities[CAP_TO_INDEX(CAP_NET_RAW)].effective & CAP_TO_MASK(CAP_NET_RAW)) != 0;
}

bool IsRoot()
{
    return geteuid() == 0;
}

void KeepRightsFromChildren()
{
    TCapabilities capabilities{};
    if (!Exchange(SYS_capget, capabilities))
        return;
    // What is not inheritable cannot be ambient either: the kernel clears both.
    for (auto& word : capabilities)
        word.inheritable = 0;
    Exchange(SYS_capset, capabilities);
}

} // namespace Platform
