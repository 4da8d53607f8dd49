#include "tools/status/Redetection.h"

#include "netutil/Adapters.h"
#include "protocol/sessions/Discovery.h"
#include "transport/ArpRequests.h"

using namespace Intp;

namespace Status
{
namespace
{

constexpr std::chrono::milliseconds StepTime{500};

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
    // Without the right to delete ARP entries the system would keep asking the old device. The answer to a broadcast
    // request corrects the entry.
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
