#include "transport/ArpRequests.h"

#include "netutil/Adapters.h"
#include "platform/CaptureHandle.h"
#include "transport/Frame.h"

#include <algorithm>

void BroadcastArpRequests(const std::vector<uint32_t>& addresses)
{
    constexpr int Backlog = 16;
    const std::vector<TInterfaceRow>& links = GetInterfaceRows();
    for (const Platform::TLinkAddress& own : Platform::ReadAddresses())
    {
        std::vector<uint32_t> near = addresses;
        std::erase_if(near, [&](uint32_t ip) { return !TIpMask{own.Ip, own.Mask}.Contains(ip); });
        const auto link = std::ranges::find(links, own.Link, &TInterfaceRow::Index);
        if (near.empty() || link == links.end())
            continue;
        if (auto adapter = Platform::TCaptureHandle::Open(link->Name, "arp", Backlog))
            for (const uint32_t ip : near)
                adapter->Send(BuildArpRequest({Intp::TMacAddr(link->Mac), own.Ip}, ip));
    }
}
