#include "app/filter/FilterDraft.h"

#include "app/filter/DiscoveryFilter.h"
#include "ui/Text.h"

#include <algorithm>

using Ui::IpText;

namespace Filter
{

namespace
{

constexpr std::uint32_t HostMask = 0xFFFFFFFF;

// 255.255.255.255 for a text that is no address.
std::uint32_t AddressOf(const QString& text)
{
    return ParseIp(text.toStdString()).value_or(LimitedBroadcastIp);
}

// Takes the file's value, if it has one, and says whether that is a change.
template <class T>
bool Take(T& field, const std::optional<T>& value)
{
    return value && std::exchange(field, *value) != *value;
}

} // namespace

void TFilterDraft::Open(const TFilterSettings& committed)
{
    m_Working = committed;
    m_SubnetIndex = Method() == TMethod::LocalSubnet ? IndexOfChosenSubnet(committed) : 0;
    m_CustomIp = IpText(committed.Address);
    m_CustomMask = IpText(committed.Mask);
    m_CustomBegin = IpText(committed.Begin);
    m_CustomEnd = IpText(committed.End);

    if (Method() == TMethod::CustomRange)
    {
        m_CustomRange = committed.Begin != (committed.Address & committed.Mask) ||
                        committed.End != (committed.Address | ~committed.Mask);
    }
    else if (Method() == TMethod::RemoteHosts)
    {
        std::vector<std::uint32_t> addresses;
        for (const TIpMask& host : committed.RemoteHosts)
            addresses.push_back(host.Ip);
        m_RemoteHosts.Clear();
        m_RemoteHosts.Add(addresses);
    }
}

TFilterSettings TFilterDraft::Result() const
{
    TFilterSettings result = m_Working;
    result.RemoteHosts.clear();
    if (Method() == TMethod::RemoteHosts)
    {
        SetSubnet(result, {0, 0});
        for (const std::uint32_t address : m_RemoteHosts.Addresses())
            result.RemoteHosts.push_back({address, HostMask});
    }
    return result;
}

void TFilterDraft::SetMethod(TMethod method)
{
    if (std::exchange(m_Working.Method, method) == method)
        return;
    if (method == TMethod::LocalSubnet)
        SelectSubnet(std::max(m_SubnetIndex, 0));
    else if (method == TMethod::PrimaryInterface)
        SetSubnet(m_Working, m_Working.Subnets.front());
    else if (method == TMethod::CustomRange)
        ReadCustomSubnet();
}

void TFilterDraft::SelectSubnet(int index)
{
    m_SubnetIndex = index;
    SetSubnet(m_Working, m_Working.Subnets.at(index));
}

TFilterFile TFilterDraft::ToFile() const
{
    QStringList destinations;
    for (const std::uint32_t address : m_RemoteHosts.Addresses())
        destinations.append(IpText(address));
    return {.Method = Method(),
            .LocalIndex = m_SubnetIndex,
            .Address = m_CustomIp,
            .Mask = m_CustomMask,
            .RangeChecked = m_CustomRange,
            .Begin = m_CustomBegin,
            .End = m_CustomEnd,
            .Destinations = destinations};
}

void TFilterDraft::Load(const TFilterFile& file)
{
    SetMethod(file.Method.value_or(Method()));
    if (Take(m_CustomRange, file.RangeChecked))
        ReadCustomSubnet();
    if (Take(m_CustomIp, file.Address))
        ReadCustomSubnet();
    if (Take(m_CustomMask, file.Mask))
        ReadCustomSubnet();
    if (Take(m_CustomBegin, file.Begin))
        ReadCustomBegin();
    if (Take(m_CustomEnd, file.End))
        ReadCustomEnd();
    if (Method() == TMethod::LocalSubnet)
        m_SubnetIndex = IndexOfChosenSubnet(m_Working);

    if (file.Destinations)
    {
        std::vector<std::uint32_t> addresses;
        for (const QString& text : *file.Destinations)
            addresses.push_back(AddressOf(text));
        m_RemoteHosts.Clear();
        m_RemoteHosts.Add(addresses);
    }
}

void TFilterDraft::ReadCustomSubnet()
{
    const std::uint32_t mask = AddressOf(m_CustomMask);
    m_Working.Address = HostAddressOrZero(m_CustomIp);
    m_Working.Mask = IsValidNetmask(mask) ? mask : 0;
    ReadCustomBegin();
    m_CustomBegin = IpText(m_Working.Begin);
    ReadCustomEnd();
    m_CustomEnd = IpText(m_Working.End);
}

void TFilterDraft::ReadCustomBegin()
{
    const std::uint32_t begin = HostAddressOrZero(m_CustomBegin);
    m_Working.Begin = KeepsCustomBound(begin) ? begin : m_Working.Address & m_Working.Mask;
}

void TFilterDraft::ReadCustomEnd()
{
    const std::uint32_t end = HostAddressOrZero(m_CustomEnd);
    const bool keep = end != 0 && end >= m_Working.Begin && KeepsCustomBound(end);
    m_Working.End = keep ? end : m_Working.Address | ~m_Working.Mask;
}

bool TFilterDraft::KeepsCustomBound(std::uint32_t bound) const
{
    return m_CustomRange && TIpMask{m_Working.Address, m_Working.Mask}.Contains(bound);
}

std::uint32_t HostAddressOrZero(const QString& text)
{
    return ::HostAddressOrZero(text.toStdString());
}

} // namespace Filter
