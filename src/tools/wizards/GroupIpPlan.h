// What the group IP wizard gives to the devices: DHCP, or consecutive addresses in the order of its preview.
#pragma once

#include "netutil/Address.h"
#include "protocol/sessions/Basics.h"

struct TGroupIpPlan
{
    bool Dhcp = true;
    // Nothing stands for a text that is no address.
    std::optional<uint32_t> Begin = {};
    std::optional<uint32_t> End = {};
    std::optional<uint32_t> Netmask = {};
    std::optional<uint32_t> Gateway = {};

    // A range fits the devices, and none of the addresses it gives them would cut a device off: none is in 0.0.0.0/8 or
    // the loopback's 127.0.0.0/8, multicast or above, the network or broadcast address of its subnet, the gateway, or
    // one of the station's own.
    bool IsValidFor(size_t deviceCount, const TIpMaskList& station) const;
    // Of a valid plan, and still without the login.
    Intp::TIpConfiguration At(size_t position) const;

private:
    bool HasSubnetEdge(uint32_t last) const;
};
