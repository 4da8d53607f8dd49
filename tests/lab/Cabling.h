// The kernel's side of the wire: a network namespace for the plant, and a veth pair from there to each adapter.
//
// The plant's ends have no address and no ARP, so its kernel takes nothing from them. It has a pair of its own, the
// "stack" link, over which the wire passes it TCP and UDP for live devices and takes its answers back.
#pragma once

#include "lab/Bytes.h"
#include "lab/Descriptor.h"

#include <set>

namespace Lab
{

inline constexpr TMac StackMac{0x02, 0x4C, 0x53, 0xFF, 0xFF, 0xFF};

// One adapter of the station.
struct TAdapter
{
    // "lab<index>" with the plant's default addresses. Only the first has a gateway.
    static TAdapter Default(int index);

    std::string Name;
    TMac Mac{};
    TIp Ip = 0;
    int PrefixLength = 16;
    TIp Gateway = 0; // none when zero
    TMac GatewayMac{};
};

// Runs lines of ip(8), such as "link set lab1 down", in the calling thread's namespace; throws when one fails.
void RunIp(const std::string& lines);

class TCabling
{
public:
    explicit TCabling(std::vector<TAdapter> adapters);
    ~TCabling();

    // A socket of the plant's namespace, from any thread.
    TDescriptor OpenSocket(int domain, int type, int protocol = 0) const;

    // Makes the plant's kernel regard an address as its own.
    void Hold(TIp ip);
    bool Holds(TIp ip) const { return m_Held.contains(ip); }

    const std::vector<TAdapter> Adapters;
    std::vector<int> SegmentLinks; // the interface index of the plant's end of each adapter
    int StackLink = 0;

private:
    void ConnectAdapters();

    TDescriptor m_Namespace;
    TDescriptor m_Netlink;
    std::set<TIp> m_Held;
};

} // namespace Lab
