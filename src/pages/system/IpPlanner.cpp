#include "pages/system/IpPlanner.h"

#include "netutil/Adapters.h"
#include "protocol/sessions/Login.h"

#include <QtEndian>

using namespace Intp;

namespace
{

constexpr uint32_t LastLoopbackIp = 0x7FFFFFFF;

TIpPlan CurrentPlan(const TDevice& device)
{
    const auto& record = device.GetProperty<TPropertyBasicsIPConf>();
    TIpPlan plan{.Mac = device.GetMac(), .CurrentIp = device.GetIp(), .WasRead = record.Valid};
    if (record.Valid)
        plan.Settings = {.Dhcp = record.Dhcp,
                         .Netmask = record.Netmask,
                         .Gateway = record.Gateway,
                         .Dns1 = record.Dns1,
                         .Dns2 = record.Dns2};
    plan.Settings.Ip = device.GetIp();
    return plan;
}

void Assign(TIpPlan& plan, const TIpConfiguration& settings)
{
    plan.Settings = settings.Dhcp ? TIpConfiguration{.Dhcp = true} : settings;
    const bool isInUse = !settings.Dhcp && FindDeviceByIp(settings.Ip);
    plan.State = isInUse ? TIpPlan::TState::AddressInUse : TIpPlan::TState::Planned;
}

// The first address from the candidate to the end that a device can be given.
std::optional<uint32_t> NextFreeAddress(uint64_t candidate, uint32_t end, const TIpConfiguration& settings)
{
    const uint32_t hostBits = ~settings.Netmask;
    if (hostBits <= 1) // every address is a network or a broadcast address
        return std::nullopt;
    for (; candidate <= end; ++candidate)
    {
        const auto ip = uint32_t(candidate);
        const uint32_t host = ip & hostBits;
        if (ip >> 24 == LastLoopbackIp >> 24)
            candidate = LastLoopbackIp;
        else if (host != 0 && host != hostBits && ip != settings.Gateway && ip != settings.Dns1 && ip != settings.Dns2)
            return ip;
    }
    return std::nullopt;
}

} // namespace

std::string TIpPlan::Text() const
{
    const std::string device = Mac.ToString() + (WasRead ? "" : "(Retrieve device info failed)");
    if (Settings.Dhcp)
        return device + " => DHCP";
    return device + " => " + IpToText(Settings.Ip) + "/" + IpToText(Settings.Netmask) +
           ", gw = " + IpToText(Settings.Gateway) + ", dns1 = " + IpToText(Settings.Dns1) +
           ", dns2 = " + IpToText(Settings.Dns2);
}

void TIpPlanner::Load(const TDeviceList& devices)
{
    m_Plans.clear();
    for (const TDevice* device : devices)
        if (device->GetIp() != 0)
            m_Plans.push_back(CurrentPlan(*device));
    Sort();
}

void TIpPlanner::PlanDhcp()
{
    for (TIpPlan& plan : m_Plans)
        Assign(plan, {.Dhcp = true});
}

bool TIpPlanner::PlanRange(TIpConfiguration settings, uint32_t end)
{
    if (settings.Ip > end || !IsValidNetmask(settings.Netmask))
        return false;
    DropWrongAddresses(settings);
    if (!TIpMask{settings.Ip, settings.Netmask}.Contains(end))
        settings.Gateway = 0;
    settings.Dhcp = false;

    uint64_t candidate = settings.Ip;
    for (TIpPlan& plan : m_Plans)
    {
        if (const auto ip = NextFreeAddress(candidate, end, settings))
        {
            settings.Ip = *ip;
            Assign(plan, settings);
            candidate = uint64_t{*ip} + 1;
        }
        else
        {
            plan.Settings = {};
            plan.State = TIpPlan::TState::NoAddressLeft;
        }
    }
    Sort();
    return true;
}

bool TIpPlanner::PlanOne(size_t index, TIpConfiguration settings)
{
    if (!settings.Dhcp && !(IsValidIp(settings.Ip) && IsValidNetmask(settings.Netmask)))
        return false;
    DropWrongAddresses(settings);
    Assign(m_Plans.at(index), settings);
    Sort();
    return true;
}

void TIpPlanner::Discard(size_t index)
{
    TIpPlan& plan = m_Plans.at(index);
    const uint32_t group = plan.CurrentIp;
    if (const TDevice* device = GetDevice(plan.Mac))
        plan = CurrentPlan(*device);
    plan.CurrentIp = group;
    plan.State = TIpPlan::TState::Unchanged;
}

bool TIpPlanner::CanApply() const
{
    return std::ranges::count(m_Plans, TIpPlan::TState::NoAddressLeft, &TIpPlan::State) == 0;
}

void TIpPlanner::Apply(const TCredentials& login) const
{
    const TMd5Digest digest = MakeLoginDigest(login);
    std::vector<uint32_t> oldAddresses;
    for (const TIpPlan& plan : m_Plans)
    {
        TDevice* device = GetDevice(plan.Mac);
        if (!device || plan.State == TIpPlan::TState::Unchanged)
            continue;
        TIpConfiguration request = plan.Settings;
        request.Login = digest;
        if (m_FirstServer == TFirstServer::VlanId) // which devices take with its least significant byte first
            request.Dns1 = qbswap(request.Dns1);
        if (!StartSession<TSessionBasicsIPConfSet>(*device, nullptr, request))
            continue;
        oldAddresses.push_back(device->GetIp());
        device->SetNewIp(request.Dhcp ? device->GetIp() : request.Ip);
    }
    if (!oldAddresses.empty())
        DeleteArpEntries(oldAddresses, true);
}

void TIpPlanner::DropWrongAddresses(TIpConfiguration& settings) const
{
    if (!IsValidIp(settings.Gateway) || !TIpMask{settings.Ip, settings.Netmask}.Contains(settings.Gateway))
        settings.Gateway = 0;
    if (m_FirstServer == TFirstServer::Dns && !IsValidIp(settings.Dns1))
        settings.Dns1 = 0;
    if (!IsValidIp(settings.Dns2))
        settings.Dns2 = 0;
}

// Plans that compare equal keep their order.
void TIpPlanner::Sort()
{
    std::multimap<std::pair<uint32_t, uint32_t>, TIpPlan> ordered;
    for (const TIpPlan& plan : m_Plans)
        ordered.emplace(std::pair(plan.CurrentIp, plan.Settings.Ip), plan);
    m_Plans.clear();
    for (const auto& [addresses, plan] : ordered)
        m_Plans.push_back(plan);
}
