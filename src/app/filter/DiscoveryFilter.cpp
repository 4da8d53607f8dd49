#include "app/filter/DiscoveryFilter.h"

#include <algorithm>

namespace Filter
{

namespace
{

constexpr TIpMask AllSubnets{0, 0};

} // namespace

TDiscoveryFilter::TDiscoveryFilter(TAddressSource localAddresses) : m_LocalAddresses(std::move(localAddresses))
{
    m_Settings.Subnets.push_back(AllSubnets);
    LearnSubnets();
}

// Remote hosts need no test of their own, as choosing them opens the range to every address.
bool TDiscoveryFilter::Accepts(std::uint32_t address) const
{
    return address != 0 && address >= m_Settings.Begin && address <= m_Settings.End;
}

void TDiscoveryFilter::GetTargets(TIpMaskList& targets)
{
    switch (m_Settings.Method)
    {
    case TMethod::RemoteHosts:
        std::ranges::copy(m_Settings.RemoteHosts, std::back_inserter(targets));
        return;
    case TMethod::CustomRange:
        LearnSubnets();
        std::ranges::copy(m_Settings.Subnets, std::back_inserter(targets));
        break;
    case TMethod::LocalSubnet:
    case TMethod::PrimaryInterface:
        if ((m_Settings.Address | ~m_Settings.Mask) == LimitedBroadcastIp)
            std::ranges::copy(m_LocalAddresses(), std::back_inserter(targets));
        break;
    }
    targets.push_back({m_Settings.Address, m_Settings.Mask});
}

void TDiscoveryFilter::SettleSubnet()
{
    if (m_Settings.Method == TMethod::LocalSubnet && IndexOfChosenSubnet(m_Settings) < 0)
        m_Settings.Method = TMethod::PrimaryInterface;

    if (m_Settings.Method == TMethod::LocalSubnet)
        SetSubnet(m_Settings, {m_Settings.Address, m_Settings.Mask});
    else if (m_Settings.Method == TMethod::PrimaryInterface)
        SetSubnet(m_Settings, AllSubnets);
}

void TDiscoveryFilter::LearnSubnets()
{
    for (const TIpMask& subnet : m_LocalAddresses())
        if (std::ranges::count(m_Settings.Subnets, subnet) == 0)
            m_Settings.Subnets.push_back(subnet);
}

void SetSubnet(TFilterSettings& settings, TIpMask subnet)
{
    settings.Address = subnet.Ip;
    settings.Mask = subnet.Mask;
    settings.Begin = subnet.Ip & subnet.Mask;
    settings.End = subnet.Ip | ~subnet.Mask;
}

int IndexOfChosenSubnet(const TFilterSettings& settings)
{
    const auto entry = std::ranges::find(settings.Subnets, TIpMask{settings.Address, settings.Mask});
    return entry == settings.Subnets.end() ? -1 : static_cast<int>(entry - settings.Subnets.begin());
}

} // namespace Filter
