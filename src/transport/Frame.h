// The raw Ethernet frames of the station: UDP over IPv4, and ARP to find its gateways.
#pragma once

#include "protocol/Bytes.h"

struct TEndpoint
{
    Intp::TMacAddr Mac;
    uint32_t Ip = 0;
    uint16_t Port = 0;
};

struct TUdpFrame
{
    TEndpoint Source;
    TEndpoint Destination;
    Intp::TBytes Payload;
};

// RFC 1071. The pieces count as one run of bytes; only the last may have an odd length.
uint16_t InternetChecksum(std::initializer_list<Intp::TBytes> pieces);

// Whether a UDP datagram, header and payload, holds what its checksum says. A checksum of 0 says nothing: it holds.
bool UdpChecksumHolds(uint32_t sourceIp, uint32_t destinationIp, Intp::TBytes datagram);
// Whether the sender gave the datagram a checksum, which it may leave out as 0 over IPv4.
bool UdpChecksumSent(Intp::TBytes datagram);

std::vector<uint8_t> BuildFrame(const TUdpFrame& frame, uint16_t identification);

// Nothing for a frame that is not UDP over IPv4, is a fragment, or holds less than it claims. Checksums are not
// verified: with offloading, a captured frame may not have its final ones.
std::optional<TUdpFrame> ParseFrame(Intp::TBytes bytes);

// A piece of an IPv4 datagram too long for one frame. Its ends carry no port.
struct TIpFragment
{
    TEndpoint Source;
    TEndpoint Destination;
    uint16_t Identification = 0;
    uint8_t Protocol = 0;
    // Where its bytes belong in the datagram, which the first fragment begins with its UDP header.
    size_t Offset = 0;
    bool More = false;
    Intp::TBytes Data;
};

// Nothing for a frame that is not an IPv4 fragment, or holds less than it claims.
std::optional<TIpFragment> ParseFragment(Intp::TBytes bytes);

// A UDP datagram put together from its fragments, as ParseFrame reads one that came whole.
std::optional<TUdpFrame> ParseDatagram(const TEndpoint& source, const TEndpoint& destination, Intp::TBytes datagram);

std::vector<uint8_t> BuildArpRequest(const TEndpoint& asker, uint32_t wantedIp);

// Who sent an ARP request or reply.
std::optional<TEndpoint> ParseArpSender(Intp::TBytes bytes);
