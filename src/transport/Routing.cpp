#include "transport/Routing.h"

#include <algorithm>

std::vector<Platform::TLink> ChooseAdapters(std::vector<Platform::TLink> links)
{
    std::erase_if(links, [](const Platform::TLink& link) { return !link.IsEthernet || !link.IsUp || link.IsMember; });
    links.resize(std::min(links.size(), MaxAdapters));
    return links;
}

std::vector<THop> Route(const TInterFaceInfo& adapter, uint32_t ip, Intp::TMacAddr mac)
{
    const bool looksLikeBroadcast = (ip & 0xFF) == 0xFF;
    std::vector<THop> hops;
    for (const TIpMask& address : adapter.Addresses)
    {
        if (address.Ip == 0)
            continue;
        if (address.Contains(ip) || ip == LimitedBroadcastIp)
            hops.push_back({address.Ip, mac});
        else if (!looksLikeBroadcast)
            for (const TGateway& gateway : adapter.Gateways)
                hops.push_back({address.Ip, gateway.Mac});
    }
    // The last address sends first, and to its last gateway first.
    std::ranges::reverse(hops);
    return hops;
}
