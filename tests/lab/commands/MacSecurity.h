// A device's tables of admitted, banned, filtered and static MAC addresses: device.State<TMacSecurityState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

// A table that has no port or no VLAN leaves it zero.
struct TMacRule
{
    uint8_t Port = 0;
    uint16_t Vid = 0;
    TMac Mac{};
};

struct TMacSecurityState
{
    TMacSecurityState();

    std::vector<TMacRule> Admitted;
    std::vector<TMac> Blacklist;
    std::vector<TMacRule> Filtered;
    std::vector<TMacRule> Static;
    uint32_t AgingTime = 300;
    bool AutoFlush = true;
};

} // namespace Lab
