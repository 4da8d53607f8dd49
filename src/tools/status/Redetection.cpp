#include "tools/status/Redetection.h"

#include "netutil/Adapters.h"
#include "platform/CaptureHandle.h"
#include "protocol/sessions/Discovery.h"
#include "transport/Frame.h"

using namespace Intp;

namespace Status
{
namespace
{

constexpr std::chrono::milliseconds StepTime{500};

// Without the right to delete ARP entries the system would keep asking the old device. The answer to a broadcast
// request corrects the entry.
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
                adapter->Send(BuildArpRequest({TMacAddr(link->Mac), own.Ip}, ip));
    }
}

} // namespace

void TRedetection::Start()
{
    if (!m_Suspects.empty())
        return;
    for (const TListItemData& row : m_Monitor.Rows())
        if (row.TimedOut)
            m_Suspects.push_back(row.Mac);
    if (m_Suspects.empty())
        return;
    for (const TMacAddr mac : m_Suspects)
        m_Monitor.ClearStatus(mac);
    DeleteArpEntries(SuspectAddresses(), true);
    m_AskTimer.StartOnce(StepTime);
}

std::vector<uint32_t> TRedetection::SuspectAddresses() const
{
    std::vector<uint32_t> addresses;
    for (const TMacAddr mac : m_Suspects)
        if (const TDevice* device = GetDevice(mac))
            addresses.push_back(device->GetIp());
    return addresses;
}

void TRedetection::AskNeighbours()
{
    const std::vector<uint32_t> addresses = SuspectAddresses();
    BroadcastArpRequests(addresses);
    for (const uint32_t ip : addresses)
        Platform::ResolveNeighbour(ip);
    m_AdoptTimer.StartOnce(StepTime);
}

void TRedetection::AdoptSuccessors()
{
    bool anyReplaced = false;
    for (const TMacAddr mac : std::exchange(m_Suspects, {}))
    {
        const TDevice* device = GetDevice(mac);
        if (!device)
            continue;
        const uint32_t ip = device->GetIp();
        const auto successor = TMacAddr::FromString(GetArpMac(ip));
        if (!successor || successor->IsZero() || successor == mac)
            continue;
        m_Monitor.ReplaceDevice(mac, *successor);
        TSessionIntpFind::Find(&m_FindHook, ip);
        anyReplaced = true;
    }
    if (anyReplaced)
        m_Monitor.Poll();
}

} // namespace Status
