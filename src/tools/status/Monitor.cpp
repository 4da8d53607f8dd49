#include "tools/status/Monitor.h"

#include "protocol/TypeWord.h"
#include "protocol/sessions/Probes.h"
#include "ui/Text.h"

using namespace Intp;
using namespace std::chrono_literals;

namespace Status
{
namespace
{

constexpr auto FirstPollDelay = 10s;
constexpr auto HoldTime = 500ms;
constexpr int MostHolds = 40;
constexpr auto TimeoutMargin = 5s;
// A changed address alone is no reason to call anybody.
constexpr uint32_t AlarmBits = sfOffline | sfQueryFail | sfFault;

void SetBit(uint32_t& bits, uint32_t bit, bool set)
{
    bits = set ? bits | bit : bits & ~bit;
}

// What the front panels of access points and routers show. These tests take the whole type word, options included.
void QueryWirelessStatus(TDevice& device, TDuration timeout)
{
    const int type = device.GetType();
    if (IsAnyOf(type, {3, 6, 9, 13, 14, 17}))
    {
        StartSession<TSessionIntpPing4>(device, nullptr, timeout);
        StartSession<TSessionIntpPing8>(device, nullptr, timeout);
    }
    if (IsAnyOf(type, {6, 14}))
        StartSession<TSessionIntpPing6>(device, nullptr, timeout);
    if (IsAnyOf(type, {5, 7, 15, 18}))
        StartSession<TSessionIntpPing5>(device, nullptr, timeout);
    if (IsAnyOf(type, {7, 16}))
        StartSession<TSessionIntpPing7>(device, nullptr, timeout);
}

// A device that has left the registry is watched for as long as it has a row, which keeps it.
TDevice* FindOrRestoreDevice(const TListItemData& row)
{
    const bool isRegistered = GetDevice(row.Mac) != nullptr;
    TDevice* device = AdmitDevice(row.Mac, TAdmission::Restored);
    if (!device)
        return nullptr;
    device->Keep();
    if (!isRegistered)
        device->SetIp(row.FirstIp);
    return device;
}

void MarkOffline(TListItemData& row)
{
    row.StatusBits |= sfOffline;
    row.TimedOut = true;
    row.Text = StatusText(row.StatusBits);
}

} // namespace

TMonitor::TMonitor(const TStatusSettings& settings, const TPageSettings& pageSettings, TObserver& observer)
    : m_Settings(settings), m_PageSettings(pageSettings), m_Observer(observer)
{
    m_Timer.StartOnce(FirstPollDelay);
}

void TMonitor::AddDevice(TDevice* device)
{
    if (!device || !m_IndexOf.try_emplace(device->GetMac(), int(m_Rows.size())).second)
        return;
    device->Keep();
    m_Rows.push_back({.RowNumber = ++m_LastRowNumber,
                      .FirstIp = device->GetIp(),
                      .ReportedIp = device->GetIp(),
                      .Mac = device->GetMac(),
                      .Model = Ui::FromDevice(device->GetTypeName()),
                      .Outlived = LeftSessions(device->GetMac(), TPropertyIntpPing2::Command)});
    m_Observer.OnRowAdded();
}

uint32_t TMonitor::GetStatus(const TDevice* device) const
{
    const auto index = device ? FindStatusItem(device->GetMac()) : std::nullopt;
    return index ? m_Rows[*index].StatusBits : 0;
}

bool TMonitor::NeedsAlarm() const
{
    return std::ranges::any_of(m_Rows, [](const TListItemData& row) { return (row.StatusBits & AlarmBits) != 0; });
}

// The time a poll waits for the queue counts against the discovery's 20 s, so that it does not wait that long again
// once the queue has gone down.
void TMonitor::PollUnlessHeld()
{
    const bool isHeldByDiscovery = m_IsBusy() && ++m_Holds <= MostHolds;
    if (m_IsSending() || isHeldByDiscovery)
        m_Timer.StartOnce(HoldTime);
    else
        Poll();
}

// No event runs during a pass, so the rows cannot change under it.
void TMonitor::Poll()
{
    m_Holds = 0;
    for (int index = 0; index < int(m_Rows.size()); ++index)
    {
        const QString before = m_Rows[index].Text;
        QueryStatus(m_Rows[index]);
        if (m_Rows[index].Text != before)
            m_Observer.OnRowChanged(index);
    }
    m_Timer.StartOnce(std::chrono::seconds(m_Settings.Period));
}

void TMonitor::Clear()
{
    m_Observer.OnRemovingAllRows();
    m_Rows.clear();
    m_IndexOf.clear();
    m_LastRowNumber = 0;
}

void TMonitor::DeleteDevice(TMacAddr mac)
{
    Intp::DeleteDevice(mac);
    const auto index = FindStatusItem(mac);
    if (!index)
        return;
    m_Observer.OnRemovingRow(*index);
    m_Rows.erase(m_Rows.begin() + *index);
    m_IndexOf.erase(mac);
    for (auto& [key, other] : m_IndexOf)
        other -= other > *index ? 1 : 0;
}

void TMonitor::ClearStatus(TMacAddr mac)
{
    if (const auto index = FindStatusItem(mac))
    {
        m_Rows[*index].StatusBits = 0;
        m_Observer.OnRowChanged(*index);
    }
}

void TMonitor::ReplaceDevice(TMacAddr mac, TMacAddr successor)
{
    if (const auto index = FindStatusItem(mac); index && m_IndexOf.try_emplace(successor, *index).second)
    {
        m_IndexOf.erase(mac);
        m_Rows[*index].Mac = successor;
        m_Rows[*index].StatusBits = 0;
        m_Observer.OnRowChanged(*index);
    }
    DeleteDevice(mac);
}

void TMonitor::QueryStatus(TListItemData& row)
{
    TDevice* device = FindOrRestoreDevice(row);
    if (!device)
        return MarkOffline(row);

    const TDuration timeout = std::chrono::seconds(m_Settings.Timeout) + TimeoutMargin;
    if (m_PageSettings.StateBannerEnabled)
        StartSession<TSessionIntpPing3>(*device, nullptr, timeout);
    if (!StartSession<TSessionIntpPing2>(*device, this, timeout))
        row.StatusBits |= sfQueryFail;
    QueryWirelessStatus(*device, timeout);
    row.Text = StatusText(row.StatusBits);
}

void TMonitor::OnResult(const TResult& result)
{
    TDevice* device = result.Device();
    const auto index = FindStatusItem(result.Mac);
    if (!device || !index)
        return;

    TListItemData& row = m_Rows[*index];
    if (result.Status != stTimeout)
    {
        // A reply tells of the polls that had left, not of one still waiting in the queue, even one older than the
        // Refresh that overtook it.
        row.Outlived = LeftSessions(result.Mac, result.Command);
        TakeReply(row, *device, result.Status);
        device->ClearState(dsOffline);
    }
    // Queries overlap and the oldest takes each reply, so every lost packet leaves one of them waiting in vain.
    else if (std::ranges::find(row.Outlived, result.Session) == row.Outlived.end())
    {
        MarkOffline(row);
        device->SetState(dsOffline);
    }
    m_Observer.OnRowChanged(*index);
}

void TMonitor::TakeReply(TListItemData& row, const TDevice& device, TStatus status) const
{
    const auto& reply = device.GetProperty<TPropertyIntpPing2>();
    row.TimedOut = false;
    row.ReportedIp = device.GetIp();
    // The local time is looked up only for the rows on show: each look-up reads the time zone anew.
    row.LastReport = QDateTime::currentDateTimeUtc();
    SetBit(row.StatusBits, sfOffline, false);
    SetBit(row.StatusBits, sfQueryFail, status != stOk);
    SetBit(row.StatusBits, sfIpDifferent, row.ReportedIp != row.FirstIp);
    if (status == stOk)
        SetBit(row.StatusBits, sfFault, reply.PowerFaults != 0 || !reply.PortFaults.IsEmpty());
    row.Text = StatusText(row.StatusBits, reply.PowerFaults, reply.PortFaults);
}

std::optional<int> TMonitor::FindStatusItem(TMacAddr mac) const
{
    const auto found = m_IndexOf.find(mac);
    return found == m_IndexOf.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Status
