#include "netutil/Adapters.h"

#include <algorithm>
#include <unordered_set>

namespace
{

// A table that is read again only after the system has announced a change.
template <class TRow>
class TCachedTable
{
public:
    TCachedTable(Platform::TTables tables, std::vector<TRow> (*read)()) : m_Watch(tables), m_Read(read), m_Rows(read())
    {}

    const std::vector<TRow>& Rows()
    {
        if (m_Watch.TakeChange())
            m_Rows = m_Read();
        return m_Rows;
    }

private:
    Platform::TTableWatch m_Watch;
    std::vector<TRow> (*m_Read)();
    std::vector<TRow> m_Rows;
};

std::vector<TInterfaceRow> ReadEthernetLinks()
{
    auto links = Platform::ReadLinks();
    std::erase_if(links, [](const TInterfaceRow& link) { return !link.IsEthernet; });
    return links;
}

} // namespace

std::vector<TRouteRow> GetRouteTable()
{
    return Platform::ReadRoutes();
}

std::optional<TRouteRow> GetDefaultRoute()
{
    for (const TRouteRow& route : GetRouteTable())
        if (route.IsDefault())
            return route;
    return std::nullopt;
}

TIpMaskList GetLocalAddresses()
{
    const auto defaultRoute = GetDefaultRoute();
    TIpMaskList list;
    for (const auto& address : Platform::ReadAddresses())
    {
        const bool comesFirst = defaultRoute && defaultRoute->Link == address.Link;
        if (IsValidIp(address.Ip))
            list.insert(comesFirst ? list.begin() : list.end(), {address.Ip, address.Mask});
    }
    return list;
}

const std::vector<TInterfaceRow>& GetInterfaceRows()
{
    static TCachedTable table(Platform::TTables::Links, ReadEthernetLinks);
    return table.Rows();
}

void DeleteArpEntries(std::span<const uint32_t> addresses, bool evenStatic)
{
    const std::unordered_set<uint32_t> doomed(addresses.begin(), addresses.end());
    for (const auto& neighbour : Platform::ReadNeighbours())
        if (doomed.contains(neighbour.Ip) && (evenStatic || !neighbour.IsStatic))
            Platform::DeleteNeighbour(neighbour);
}

void EmptyArpCache()
{
    for (const auto& neighbour : Platform::ReadNeighbours())
        if (!neighbour.IsStatic)
            Platform::DeleteNeighbour(neighbour);
}

std::string GetArpMac(uint32_t ip)
{
    static TCachedTable table(Platform::TTables::Neighbours, Platform::ReadNeighbours);
    const auto& rows = table.Rows();
    const auto last = std::find_if(rows.rbegin(), rows.rend(), [ip](const auto& row) { return row.Ip == ip; });
    return last == rows.rend() ? "NULL" : MacToText(last->Mac);
}
