#include "tools/wizards/GroupIpPlan.h"

#include "netutil/Address.h"

bool TGroupIpPlan::IsValidFor(size_t deviceCount) const
{
    if (Dhcp)
        return true;
    return Begin && End && Netmask && Gateway && IsValidIp(*Begin) && IsValidIp(*End) && IsValidNetmask(*Netmask) &&
           *Begin <= *End && *End - *Begin + 1 >= deviceCount;
}

Intp::TIpConfiguration TGroupIpPlan::At(size_t position) const
{
    return {.Dhcp = Dhcp,
            .Ip = Dhcp ? 0 : Begin.value_or(0) + uint32_t(position),
            .Netmask = Netmask.value_or(0),
            .Gateway = Gateway.value_or(0)};
}
