// The system's tables of adapters, IPv4 addresses, routes and neighbours. Addresses are in host byte order, rows in the
// system's order, and a table that cannot be read is empty.
#pragma once

#include "platform/Netlink.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

using THardwareAddress = std::array<uint8_t, 6>;

struct TLink
{
    int Index = 0;
    std::string Name;
    THardwareAddress Mac{};
    bool IsEthernet = false;
    bool IsUp = false;
    // A port of a bridge or a member of a bond: its frames appear again on that adapter.
    bool IsMember = false;
};

struct TLinkAddress
{
    int Link = 0;
    uint32_t Ip = 0;
    uint32_t Mask = 0;
};

struct TRoute
{
    int Link = 0;
    uint32_t Destination = 0;
    uint32_t Mask = 0;
    uint32_t Gateway = 0;

    bool IsDefault() const { return Mask == 0; }
};

struct TNeighbour
{
    int Link = 0;
    uint32_t Ip = 0;
    // All zero while the neighbour has not answered.
    THardwareAddress Mac{};
    bool IsStatic = false;
};

std::vector<TLink> ReadLinks();
std::vector<TLinkAddress> ReadAddresses();
// The main table. A route with several next hops gives one row for each.
std::vector<TRoute> ReadRoutes();
std::vector<TNeighbour> ReadNeighbours();

// Does nothing without CAP_NET_ADMIN.
void DeleteNeighbour(const TNeighbour& neighbour);
// Makes the system ask for the hardware address of a host that is not in its table. Does not wait for the answer.
void ResolveNeighbour(uint32_t ip);

enum class TTables
{
    Links,
    LinksAddressesAndRoutes,
    Neighbours
};

// Tells when tables have changed, for far less than it costs to read them.
class TTableWatch
{
public:
    explicit TTableWatch(TTables tables);

    // Whether anything changed since the last call.
    bool TakeChange() { return m_Socket.Drain(); }
    // Readable while a change waits.
    int Descriptor() const { return m_Socket.Descriptor(); }

private:
    TNetlinkSocket m_Socket;
};

} // namespace Platform
