// What the group IP wizard gives to the devices: DHCP, or consecutive addresses in the order of its preview.
#pragma once

#include "protocol/sessions/Basics.h"

struct TGroupIpPlan
{
    bool Dhcp = true;
    // Nothing stands for a text that is no address.
    std::optional<uint32_t> Begin = {};
    std::optional<uint32_t> End = {};
    std::optional<uint32_t> Netmask = {};
    std::optional<uint32_t> Gateway = {};

    // The addresses are not tested against the netmask.
    bool IsValidFor(size_t deviceCount) const;
    // Of a valid plan, and still without the login.
    Intp::TIpConfiguration At(size_t position) const;
};
