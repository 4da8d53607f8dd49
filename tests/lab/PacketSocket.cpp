#include "lab/PacketSocket.h"

#include <atomic>

#include <arpa/inet.h>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <sys/mman.h>

namespace Lab
{
namespace
{

constexpr unsigned SlotSize = 2048;
constexpr unsigned SlotCount = 16384; // four requests to each of 4,000 devices at once
constexpr unsigned BlockSize = 32 * SlotSize;
constexpr unsigned RingSize = SlotSize * SlotCount;

template <class T>
void SetOption(int socket, int option, const T& value)
{
    Checked(setsockopt(socket, SOL_PACKET, option, &value, sizeof value), "set up the packet socket");
}

} // namespace

TPacketSocket::TPacketSocket(TDescriptor socket) : m_Socket(std::move(socket))
{
    SetOption(m_Socket, PACKET_VERSION, int{TPACKET_V2});
    SetOption(m_Socket, PACKET_IGNORE_OUTGOING, 1);
    SetOption(m_Socket, PACKET_RX_RING, tpacket_req{BlockSize, RingSize / BlockSize, SlotSize, SlotCount});
    const sockaddr_ll everywhere{.sll_family = AF_PACKET, .sll_protocol = htons(ETH_P_ALL)};
    Checked(bind(m_Socket, reinterpret_cast<const sockaddr*>(&everywhere), sizeof everywhere),
            "bind the packet socket");
    void* ring = mmap(nullptr, RingSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_Socket, 0);
    Checked(ring == MAP_FAILED ? -1 : 0, "map the packet ring");
    m_Ring = static_cast<uint8_t*>(ring);
}

TPacketSocket::~TPacketSocket()
{
    munmap(m_Ring, RingSize);
}

bool TPacketSocket::Receive(const std::function<void(int, TByteView)>& take)
{
    uint8_t* slot = m_Ring + m_Next * SlotSize;
    auto& header = *reinterpret_cast<tpacket2_hdr*>(slot);
    const std::atomic_ref status(header.tp_status);
    if (!(status.load() & TP_STATUS_USER))
        return false;
    const auto& origin = *reinterpret_cast<const sockaddr_ll*>(slot + TPACKET_ALIGN(sizeof header));
    take(origin.sll_ifindex, {slot + header.tp_mac, header.tp_snaplen});
    status.store(TP_STATUS_KERNEL);
    m_Next = (m_Next + 1) % SlotCount;
    return true;
}

void TPacketSocket::Send(int link, TByteView frame) const
{
    const sockaddr_ll target{.sll_family = AF_PACKET, .sll_ifindex = link};
    sendto(m_Socket, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

} // namespace Lab
