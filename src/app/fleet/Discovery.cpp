#include "app/fleet/Discovery.h"

#include "pages/FilterServer.h"
#include "pages/StatusServer.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

constexpr TDuration RetryInterval = 600ms;
constexpr int MostRetries = 101;
// Each request holds a session for a minute, so a larger crowd of nameless devices takes turns.
constexpr int MostAskedAtOnce = 1000;
// Replies that follow each other more closely than this show that their requests are still going out.
constexpr TDuration StreamGap = 100ms;

} // namespace

void TFindHook::ExpectDevices()
{
    TSessionIntpFind::SetOwner(this);
    m_Retries = 0;
    m_NextToAsk = 0;
    m_FindNameAgainTime.Start(RetryInterval);
}

void TFindHook::FindDevices()
{
    TIpMaskList targets;
    m_Host.GetFilterServer()->GetTargets(targets);
    for (const TIpMask& target : targets)
        if (const uint32_t broadcast = target.Ip | ~target.Mask; broadcast != LimitedBroadcastIp)
            TSessionIntpFind::Find(this, broadcast);
}

void TFindHook::OnResult(const TResult& result)
{
    TDevice* device = result.Device();
    if (result.Status != stOk || !device)
        return;

    m_BusyUntil = Timers().Now() + StreamGap;
    switch (result.Command)
    {
    case TSessionIntpFind::Command:
        if (device->GetTypeIndex() == TDeviceType::Unknown || !m_Host.GetFilterServer()->Accepts(device->GetIp()))
            return;
        m_Host.GetStatusServer()->AddDevice(device);
        QueryDevice<TSessionBasicsSettingsGet>(device, this);
        break;
    case TSessionBasicsSettingsGet::Command:
        m_NamesFlowUntil = m_BusyUntil;
        QueryDevice<TSessionBasicsIPConfGet>(device, this);
        break;
    case TSessionBasicsIPConfGet::Command:
        QueryDevice<TSessionBasicsCardMacGet>(device, this);
        break;
    case TSessionBasicsCardMacGet::Command:
        QueryDevice<TSessionIntpSipGet>(device, this);
        break;
    default:
        break;
    }
}

void TFindHook::FindNameAgainTimeTimer()
{
    // In a large plant, asking again for what has not even been sent would only lengthen the send queue.
    if (Timers().Now() < m_NamesFlowUntil)
        return;
    const TDeviceList devices = m_Host.GetAllDevices();
    if (devices.empty())
        return;

    int asked = 0;
    for (size_t seen = 0; seen < devices.size() && asked < MostAskedAtOnce; ++seen)
    {
        TDevice* device = devices[m_NextToAsk++ % devices.size()];
        if (!device->GetProperty<TPropertyBasicsSettings>().Valid)
            asked += QueryDevice<TSessionBasicsSettingsGet>(device);
    }
    if (asked == 0 || ++m_Retries >= MostRetries)
        m_FindNameAgainTime.Stop();
}
