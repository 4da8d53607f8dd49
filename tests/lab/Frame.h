// Ethernet, IPv4 and UDP as a device reads and writes them.
#pragma once

#include "lab/Bytes.h"

#include <optional>
#include <random>

namespace Lab
{

inline constexpr uint16_t EtherTypeIp = 0x0800;
inline constexpr uint16_t EtherTypeArp = 0x0806;
inline constexpr uint8_t ProtocolIcmp = 1;
inline constexpr uint8_t ProtocolUdp = 17;

struct TEndpoint
{
    TMac Mac{};
    TIp Ip = 0;
    uint16_t Port = 0;
};

// An IPv4 frame. For UDP the payload is the datagram's, otherwise all behind the IP header.
struct TFrame
{
    TEndpoint From;
    TEndpoint To;
    uint8_t Protocol = ProtocolUdp;
    TBytes Payload;
};

uint16_t Checksum(TByteView bytes);

TBytes BuildFrame(const TFrame& frame);

// What a sender's IP puts on a link of this MTU for a UDP datagram: one frame, or the fragments of a longer datagram,
// first to last.
std::vector<TBytes> BuildFragments(const TFrame& frame, uint16_t identification, size_t mtu = 1500);

// Nothing when the frame is not IPv4, is a fragment, or has a wrong length or a wrong IP or UDP checksum.
std::optional<TFrame> ParseFrame(TByteView bytes);

// A frame between these ends that resembles a discovery reply, spoilt so that it must never count as one.
TBytes JunkFrame(const TEndpoint& from, const TEndpoint& to, std::mt19937& random);

} // namespace Lab
