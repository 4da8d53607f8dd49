#include "transport/SendingAdapter.h"

#include "transport/Frame.h"

#include <utility>

using Platform::TSendResult;

namespace
{

constexpr int ArpBacklog = 256;
constexpr int ArpAttempts = 3;

} // namespace

std::optional<TSendingAdapter> TSendingAdapter::Open(const Platform::TLink& link)
{
    auto handle = Platform::TCaptureHandle::Open(link.Name, "arp", ArpBacklog);
    if (!handle)
        return std::nullopt;
    return TSendingAdapter(link, std::move(*handle));
}

TSendingAdapter::TSendingAdapter(const Platform::TLink& link, Platform::TCaptureHandle handle)
    : m_Link(link.Index), m_Name(link.Name), m_Handle(std::move(handle)), m_Info{Intp::TMacAddr(link.Mac)}
{}

void TSendingAdapter::Refresh(std::span<const Platform::TLinkAddress> addresses,
                              std::span<const Platform::TRoute> routes)
{
    m_Info.Addresses.clear();
    for (const auto& address : addresses)
        if (address.Link == m_Link)
            m_Info.Addresses.push_back({address.Ip, address.Mask});

    auto& gateways = m_Info.Gateways;
    const auto before = std::exchange(gateways, {});
    for (const auto& route : routes)
    {
        const bool isListed = std::ranges::count(gateways, route.Gateway, &TGateway::Ip) > 0;
        if (route.Link != m_Link || !route.IsDefault() || route.Gateway == 0 || isListed)
            continue;
        if (const auto known = std::ranges::find(before, route.Gateway, &TGateway::Ip); known != before.end())
            gateways.push_back(*known);
        else
            Ask(gateways.emplace_back(TGateway{route.Gateway}));
    }
}

void TSendingAdapter::AskGateways(bool evenAnswered)
{
    for (TGateway& gateway : m_Info.Gateways)
        if (evenAnswered || gateway.UnansweredRequests > 0)
            Ask(gateway);
}

void TSendingAdapter::Ask(TGateway& gateway)
{
    if (gateway.UnansweredRequests < ArpAttempts)
        ++gateway.UnansweredRequests;
    else
        gateway.Mac = Intp::TMacAddr::Broadcast();

    // A router may ignore a request that comes from outside its subnet.
    TEndpoint asker{m_Info.Mac};
    for (const TIpMask& address : m_Info.Addresses)
        if (asker.Ip == 0 || address.Contains(gateway.Ip))
            asker.Ip = address.Ip;
    m_Handle.Send(BuildArpRequest(asker, gateway.Ip));
}

void TSendingAdapter::ReadArpFrames()
{
    m_Handle.Read([this](Intp::TBytes frame) {
        const auto sender = ParseArpSender(frame);
        for (TGateway& gateway : m_Info.Gateways)
            if (sender && sender->Ip == gateway.Ip)
                gateway = {sender->Ip, sender->Mac};
    });
}

bool TSendingAdapter::AwaitsGateway() const
{
    return std::ranges::any_of(m_Info.Gateways, [](const TGateway& gateway) { return gateway.UnansweredRequests > 0; });
}

std::optional<std::string> TSendingAdapter::Send(Intp::TBytes frame)
{
    const TSendResult result = m_Handle.Send(frame);
    if (result == TSendResult::Sent)
        m_Reported.clear();
    else if (m_Reported.insert(result).second)
        return result == TSendResult::BufferFull ? "packet buffer too small" : "An error occurred sending the packets";
    return std::nullopt;
}
