#include "tools/wizards/GroupIpPlan.h"

#include <algorithm>

namespace
{

// 224.0.0.0: multicast, and reserved above it.
constexpr uint32_t FirstMulticastIp = 0xE0000000;

} // namespace

bool TGroupIpPlan::IsValidFor(size_t deviceCount, const TIpMaskList& station) const
{
    if (Dhcp)
        return true;
    if (!(Begin && End && Netmask && Gateway && IsValidIp(*Begin) && IsValidIp(*End) && IsValidNetmask(*Netmask) &&
          *Begin <= *End && *End - *Begin + 1 >= deviceCount))
        return false;
    return *End < FirstMulticastIp && !HasSubnetEdge() && !(*Gateway != 0 && HasAddress(*Gateway)) &&
           std::ranges::none_of(station, [this](const TIpMask& own) { return HasAddress(own.Ip); });
}

// Whether the range holds the network or broadcast address of a subnet: it does unless it lies in one subnet and
// neither end is such an address.
bool TGroupIpPlan::HasSubnetEdge() const
{
    const uint32_t host = ~*Netmask;
    return (*Begin & *Netmask) != (*End & *Netmask) || (*Begin & host) == 0 || (*End & host) == host;
}

Intp::TIpConfiguration TGroupIpPlan::At(size_t position) const
{
    return {.Dhcp = Dhcp,
            .Ip = Dhcp ? 0 : Begin.value_or(0) + uint32_t(position),
            .Netmask = Netmask.value_or(0),
            .Gateway = Gateway.value_or(0)};
}
