#include "tools/wizards/GroupIpPlan.h"

#include <algorithm>

namespace
{

// 224.0.0.0: multicast, and reserved above it.
constexpr uint32_t FirstMulticastIp = 0xE0000000;
// 0.0.0.0/8 names this network, and 127.0.0.0/8 the loopback: a device given one of them answers nobody.
constexpr uint32_t LastThisNetworkIp = 0x00FFFFFF;
constexpr uint32_t FirstLoopbackIp = 0x7F000000;
constexpr uint32_t LastLoopbackIp = 0x7FFFFFFF;

} // namespace

bool TGroupIpPlan::IsValidFor(size_t deviceCount, const TIpMaskList& station) const
{
    if (Dhcp)
        return true;
    if (!(Begin && End && Netmask && Gateway && IsValidIp(*Begin) && IsValidIp(*End) && IsValidNetmask(*Netmask) &&
          *Begin <= *End && *End - *Begin + 1 >= deviceCount))
        return false;
    if (deviceCount == 0)
        return true;
    // Only the addresses given out count, so that a wide range around the station's own address stays usable.
    const uint32_t last = *Begin + uint32_t(deviceCount - 1);
    const auto givesOutAnyOf = [&](uint32_t first, uint32_t end) { return *Begin <= end && first <= last; };
    const auto givesOut = [&](uint32_t ip) { return givesOutAnyOf(ip, ip); };
    return last < FirstMulticastIp && !givesOutAnyOf(0, LastThisNetworkIp) &&
           !givesOutAnyOf(FirstLoopbackIp, LastLoopbackIp) && !HasSubnetEdge(last) &&
           !(*Gateway != 0 && givesOut(*Gateway)) &&
           std::ranges::none_of(station, [&](const TIpMask& own) { return givesOut(own.Ip); });
}

// Whether the addresses from Begin to `last` hold the network or broadcast address of a subnet: they do unless they
// lie in one subnet and neither end is such an address.
bool TGroupIpPlan::HasSubnetEdge(uint32_t last) const
{
    const uint32_t host = ~*Netmask;
    return (*Begin & *Netmask) != (last & *Netmask) || (*Begin & host) == 0 || (last & host) == host;
}

Intp::TIpConfiguration TGroupIpPlan::At(size_t position) const
{
    return {.Dhcp = Dhcp,
            .Ip = Dhcp ? 0 : Begin.value_or(0) + uint32_t(position),
            .Netmask = Netmask.value_or(0),
            .Gateway = Gateway.value_or(0)};
}
