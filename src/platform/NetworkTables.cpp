#include "platform/NetworkTables.h"

#include <algorithm>
#include <span>

#include <arpa/inet.h>
#include <libmnl/libmnl.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <unistd.h>

namespace Platform
{
namespace
{

// The attributes that follow a fixed header, or that are nested in another attribute.
class TAttributes
{
public:
    TAttributes(const void* start, size_t size) : m_Start(static_cast<const char*>(start)), m_Size(size) {}

    std::span<const uint8_t> Bytes(uint16_t type) const
    {
        auto* attribute = reinterpret_cast<const nlattr*>(m_Start);
        for (; mnl_attr_ok(attribute, Remaining(attribute)); attribute = mnl_attr_next(attribute))
            if (mnl_attr_get_type(attribute) == type)
                return {static_cast<const uint8_t*>(mnl_attr_get_payload(attribute)),
                        mnl_attr_get_payload_len(attribute)};
        return {};
    }

    // Zero when the attribute is missing or has another size.
    template <class T>
    T Value(uint16_t type) const
    {
        T value{};
        if (const auto bytes = Bytes(type); bytes.size() == sizeof value)
            std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(&value));
        return value;
    }

    uint32_t Ip(uint16_t type) const { return ntohl(Value<uint32_t>(type)); }

    std::string Text(uint16_t type) const
    {
        const auto bytes = Bytes(type);
        return {bytes.begin(), std::ranges::find(bytes, 0)};
    }

    TAttributes Nested(uint16_t type) const { return {Bytes(type).data(), Bytes(type).size()}; }

private:
    int Remaining(const nlattr* at) const
    {
        return static_cast<int>(m_Size) - static_cast<int>(reinterpret_cast<const char*>(at) - m_Start);
    }

    const char* m_Start;
    size_t m_Size;
};

// A request made of one fixed header, with room for a few attributes.
class TRequest
{
public:
    template <class THeader>
    TRequest(uint16_t type, uint16_t flags, const THeader& header)
    {
        mnl_nlmsg_put_header(m_Buffer.data());
        Message().nlmsg_type = type;
        Message().nlmsg_flags = NLM_F_REQUEST | flags;
        *static_cast<THeader*>(mnl_nlmsg_put_extra_header(&Message(), sizeof header)) = header;
    }

    nlmsghdr& Message() { return *reinterpret_cast<nlmsghdr*>(m_Buffer.data()); }

private:
    alignas(nlmsghdr) std::array<char, 128> m_Buffer{};
};

// Lists a table, starting over when it changes under the listing.
template <class TRow, class THeader>
std::vector<TRow> ReadTable(uint16_t type, const THeader& selector,
                            void (*append)(const THeader&, const TAttributes&, std::vector<TRow>&))
{
    constexpr int Attempts = 5;
    for (int attempt = 0; attempt < Attempts; ++attempt)
    {
        std::vector<TRow> rows;
        const auto onRow = [&](const nlmsghdr& message) {
            const size_t size = mnl_nlmsg_get_payload_len(&message);
            if (size >= sizeof(THeader))
                append(*static_cast<const THeader*>(mnl_nlmsg_get_payload(&message)),
                       {mnl_nlmsg_get_payload_offset(&message, sizeof(THeader)), size - sizeof(THeader)}, rows);
        };
        if (TNetlinkSocket().Ask(TRequest(type, NLM_F_DUMP, selector).Message(), onRow))
            return rows;
    }
    return {};
}

uint32_t MaskOfPrefix(unsigned length)
{
    return length == 0 ? 0 : ~uint32_t{0} << (32 - length);
}

void AppendLink(const ifinfomsg& header, const TAttributes& attributes, std::vector<TLink>& rows)
{
    const std::string master = attributes.Nested(IFLA_LINKINFO).Text(IFLA_INFO_SLAVE_KIND);
    rows.push_back({.Index = header.ifi_index,
                    .Name = attributes.Text(IFLA_IFNAME),
                    .Mac = attributes.Value<THardwareAddress>(IFLA_ADDRESS),
                    .IsEthernet = header.ifi_type == ARPHRD_ETHER,
                    .IsUp = (header.ifi_flags & IFF_UP) != 0,
                    .IsMember = master == "bridge" || master == "bond" || master == "team"});
}

void AppendAddress(const ifaddrmsg& header, const TAttributes& attributes, std::vector<TLinkAddress>& rows)
{
    rows.push_back({static_cast<int>(header.ifa_index), attributes.Ip(IFA_LOCAL), MaskOfPrefix(header.ifa_prefixlen)});
}

void AppendRoute(const rtmsg& header, const TAttributes& attributes, std::vector<TRoute>& rows)
{
    if (header.rtm_table != RT_TABLE_MAIN || header.rtm_type != RTN_UNICAST)
        return;
    const auto append = [&](int link, const TAttributes& hop) {
        rows.push_back({link, attributes.Ip(RTA_DST), MaskOfPrefix(header.rtm_dst_len), hop.Ip(RTA_GATEWAY)});
    };
    auto hops = attributes.Bytes(RTA_MULTIPATH);
    if (hops.empty())
        append(attributes.Value<int>(RTA_OIF), attributes);
    while (hops.size() >= sizeof(rtnexthop))
    {
        const auto& hop = *reinterpret_cast<const rtnexthop*>(hops.data());
        const size_t size = std::clamp<size_t>(hop.rtnh_len, sizeof hop, hops.size());
        append(hop.rtnh_ifindex, {hops.data() + sizeof hop, size - sizeof hop});
        hops = hops.subspan(size);
    }
}

void AppendNeighbour(const ndmsg& header, const TAttributes& attributes, std::vector<TNeighbour>& rows)
{
    if ((header.ndm_state & NUD_NOARP) == 0)
        rows.push_back({header.ndm_ifindex, attributes.Ip(NDA_DST), attributes.Value<THardwareAddress>(NDA_LLADDR),
                        (header.ndm_state & NUD_PERMANENT) != 0});
}

unsigned GroupsOf(TTables tables)
{
    if (tables == TTables::Neighbours)
        return RTMGRP_NEIGH;
    return tables == TTables::Links ? RTMGRP_LINK : RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
}

} // namespace

std::vector<TLink> ReadLinks()
{
    return ReadTable(RTM_GETLINK, ifinfomsg{}, AppendLink);
}

std::vector<TLinkAddress> ReadAddresses()
{
    return ReadTable(RTM_GETADDR, ifaddrmsg{.ifa_family = AF_INET}, AppendAddress);
}

std::vector<TRoute> ReadRoutes()
{
    return ReadTable(RTM_GETROUTE, rtmsg{.rtm_family = AF_INET}, AppendRoute);
}

std::vector<TNeighbour> ReadNeighbours()
{
    return ReadTable(RTM_GETNEIGH, ndmsg{.ndm_family = AF_INET}, AppendNeighbour);
}

void DeleteNeighbour(const TNeighbour& neighbour)
{
    TRequest request(RTM_DELNEIGH, NLM_F_ACK, ndmsg{.ndm_family = AF_INET, .ndm_ifindex = neighbour.Link});
    mnl_attr_put_u32(&request.Message(), NDA_DST, htonl(neighbour.Ip));
    TNetlinkSocket().Ask(request.Message());
}

void ResolveNeighbour(uint32_t ip)
{
    // An empty datagram to the discard service needs no special right.
    constexpr uint16_t DiscardPort = 9;
    const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (sender < 0)
        return;
    const sockaddr_in host{.sin_family = AF_INET, .sin_port = htons(DiscardPort), .sin_addr = {htonl(ip)}};
    sendto(sender, "", 0, MSG_DONTROUTE, reinterpret_cast<const sockaddr*>(&host), sizeof host);
    close(sender);
}

TTableWatch::TTableWatch(TTables tables) : m_Socket(GroupsOf(tables)) {}

} // namespace Platform
