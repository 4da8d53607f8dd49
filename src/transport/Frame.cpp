#include "transport/Frame.h"

#include <cstring>

using Intp::TBytes;
using Intp::TMacAddr;
using Intp::TReader;
using Intp::TWriter;

namespace
{

constexpr uint16_t EtherTypeIpv4 = 0x0800;
constexpr uint16_t EtherTypeArp = 0x0806;
constexpr uint16_t EtherTypeVlan = 0x8100;
constexpr uint16_t VlanIdBits = 0x0FFF;

constexpr size_t IpHeaderSize = 20;
constexpr uint8_t VersionAndHeaderWords = 0x45;
constexpr uint16_t FragmentBits = 0x3FFF; // "more fragments" and the offset
constexpr uint16_t MoreFragments = 0x2000;
constexpr uint16_t OffsetBits = 0x1FFF;
constexpr size_t FragmentUnit = 8;
constexpr uint8_t TimeToLive = 128;
constexpr uint8_t ProtocolUdp = 17;
constexpr size_t UdpHeaderSize = 8;

// Ethernet and IPv4, with addresses of six and four bytes.
constexpr std::array<uint8_t, 6> ArpFormat{0x00, 0x01, 0x08, 0x00, 6, 4};
constexpr uint16_t ArpRequest = 1;

// The one's complement sum of the bytes taken as 16-bit words in the machine's own order, not yet folded: the order
// changes nothing but the order of the sum's two bytes (RFC 1071), and words of four bytes take a quarter of the steps.
// An odd byte at the end counts as a word with a zero after it.
uint64_t NativeSum(TBytes bytes)
{
    uint64_t sum = 0;
    size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4)
    {
        uint32_t word = 0;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        sum += word;
    }
    std::array<uint8_t, 4> rest{};
    std::ranges::copy(bytes.subspan(at), rest.begin());
    uint32_t word = 0;
    std::memcpy(&word, rest.data(), sizeof word);
    return sum + word;
}

void WriteEthernetHeader(TWriter& out, TMacAddr destination, TMacAddr source, uint16_t etherType)
{
    out.Mac(destination);
    out.Mac(source);
    out.U16(etherType);
}

// A tag that only carries a priority is passed over. Any other frame with a tag belongs to that VLAN's own adapter.
uint16_t ReadEtherType(TReader& in)
{
    const uint16_t type = in.U16();
    return type == EtherTypeVlan && (in.U16() & VlanIdBits) == 0 ? in.U16() : type;
}

void WriteIpHeader(TWriter& out, const TUdpFrame& frame, uint16_t identification)
{
    TWriter fields;
    fields.U8(VersionAndHeaderWords);
    fields.U8(0); // type of service
    fields.U16(IpHeaderSize + UdpHeaderSize + frame.Payload.size());
    fields.U16(identification);
    fields.U16(0); // not a fragment
    fields.U8(TimeToLive);
    fields.U8(ProtocolUdp);

    TWriter addresses;
    addresses.Ipv4(frame.Source.Ip);
    addresses.Ipv4(frame.Destination.Ip);

    out.Bytes(fields.Data());
    out.U16(InternetChecksum({fields.Data(), addresses.Data()}));
    out.Bytes(addresses.Data());
}

void WriteUdpHeader(TWriter& out, const TUdpFrame& frame)
{
    const size_t length = UdpHeaderSize + frame.Payload.size();
    TWriter pseudoHeader;
    pseudoHeader.Ipv4(frame.Source.Ip);
    pseudoHeader.Ipv4(frame.Destination.Ip);
    pseudoHeader.U16(ProtocolUdp);
    pseudoHeader.U16(length);

    TWriter fields;
    fields.U16(frame.Source.Port);
    fields.U16(frame.Destination.Port);
    fields.U16(length);

    out.Bytes(fields.Data());
    out.U16(InternetChecksum({pseudoHeader.Data(), fields.Data(), frame.Payload}));
}

struct TIpPacket
{
    TEndpoint Source;
    TEndpoint Destination;
    uint16_t Identification = 0;
    uint16_t Fragment = 0;
    uint8_t Protocol = 0;
    // Behind the header and its options, up to the length that the header gives.
    TBytes Data;
};

std::optional<TIpPacket> ReadIpPacket(TBytes bytes)
{
    TIpPacket packet;
    TReader in(bytes);
    packet.Destination.Mac = in.Mac();
    packet.Source.Mac = in.Mac();
    if (ReadEtherType(in) != EtherTypeIpv4)
        return std::nullopt;

    const uint8_t versionAndWords = in.U8();
    const size_t headerSize = (versionAndWords & 0x0F) * size_t{4};
    in.Skip(1); // type of service
    const size_t totalSize = in.U16();
    packet.Identification = in.U16();
    packet.Fragment = in.U16();
    in.Skip(1); // time to live
    packet.Protocol = in.U8();
    in.Skip(2); // checksum
    packet.Source.Ip = in.Ipv4();
    packet.Destination.Ip = in.Ipv4();
    if (versionAndWords >> 4 != 4 || headerSize < IpHeaderSize || totalSize < headerSize)
        return std::nullopt;
    in.Skip(headerSize - IpHeaderSize); // options
    packet.Data = in.Bytes(totalSize - headerSize);
    if (in.IsOverrun())
        return std::nullopt;
    return packet;
}

} // namespace

uint16_t InternetChecksum(std::initializer_list<TBytes> pieces)
{
    uint64_t sum = 0;
    for (const TBytes piece : pieces)
        sum += NativeSum(piece);
    while (sum > 0xFFFF)
        sum = (sum >> 16) + (sum & 0xFFFF);
    // The sum of the words as they lie in memory is the sum in the network's order with its bytes swapped.
    std::array<uint8_t, 2> bytes{};
    const auto folded = static_cast<uint16_t>(sum);
    std::memcpy(bytes.data(), &folded, bytes.size());
    return static_cast<uint16_t>(~(bytes[0] << 8 | bytes[1]));
}

bool UdpChecksumHolds(uint32_t sourceIp, uint32_t destinationIp, TBytes datagram)
{
    TReader udp(datagram);
    udp.Skip(4); // the ports
    const size_t length = udp.U16();
    const uint16_t checksum = udp.U16();
    if (udp.IsOverrun() || length < UdpHeaderSize || length > datagram.size())
        return false;
    if (checksum == 0)
        return true;
    TWriter pseudoHeader;
    pseudoHeader.Ipv4(sourceIp);
    pseudoHeader.Ipv4(destinationIp);
    pseudoHeader.U16(ProtocolUdp);
    pseudoHeader.U16(length);
    return InternetChecksum({pseudoHeader.Data(), datagram.first(length)}) == 0;
}

bool UdpChecksumSent(TBytes datagram)
{
    TReader udp(datagram);
    udp.Skip(6); // the ports and the length
    return udp.U16() != 0 && !udp.IsOverrun();
}

std::vector<uint8_t> BuildFrame(const TUdpFrame& frame, uint16_t identification)
{
    TWriter out;
    WriteEthernetHeader(out, frame.Destination.Mac, frame.Source.Mac, EtherTypeIpv4);
    WriteIpHeader(out, frame, identification);
    WriteUdpHeader(out, frame);
    out.Bytes(frame.Payload);
    return out.Release();
}

std::optional<TUdpFrame> ParseFrame(TBytes bytes)
{
    const auto packet = ReadIpPacket(bytes);
    if (!packet || (packet->Fragment & FragmentBits) != 0 || packet->Protocol != ProtocolUdp)
        return std::nullopt;
    return ParseDatagram(packet->Source, packet->Destination, packet->Data);
}

std::optional<TIpFragment> ParseFragment(TBytes bytes)
{
    const auto packet = ReadIpPacket(bytes);
    if (!packet || (packet->Fragment & FragmentBits) == 0)
        return std::nullopt;
    return TIpFragment{.Source = packet->Source,
                       .Destination = packet->Destination,
                       .Identification = packet->Identification,
                       .Protocol = packet->Protocol,
                       .Offset = (packet->Fragment & OffsetBits) * FragmentUnit,
                       .More = (packet->Fragment & MoreFragments) != 0,
                       .Data = packet->Data};
}

std::optional<TUdpFrame> ParseDatagram(const TEndpoint& source, const TEndpoint& destination, TBytes datagram)
{
    TUdpFrame frame{.Source = source, .Destination = destination};
    TReader udp(datagram);
    frame.Source.Port = udp.U16();
    frame.Destination.Port = udp.U16();
    const size_t udpSize = udp.U16();
    udp.Skip(2); // checksum
    if (udpSize < UdpHeaderSize)
        return std::nullopt;
    frame.Payload = udp.Bytes(udpSize - UdpHeaderSize);
    if (udp.IsOverrun())
        return std::nullopt;
    return frame;
}

std::vector<uint8_t> BuildArpRequest(const TEndpoint& asker, uint32_t wantedIp)
{
    TWriter out;
    WriteEthernetHeader(out, TMacAddr::Broadcast(), asker.Mac, EtherTypeArp);
    out.Bytes(ArpFormat);
    out.U16(ArpRequest);
    out.Mac(asker.Mac);
    out.Ipv4(asker.Ip);
    out.Mac({});
    out.Ipv4(wantedIp);
    return out.Release();
}

std::optional<TEndpoint> ParseArpSender(TBytes bytes)
{
    TReader in(bytes);
    in.Skip(12); // the Ethernet addresses
    if (ReadEtherType(in) != EtherTypeArp || in.Array<6>() != ArpFormat)
        return std::nullopt;
    in.Skip(2); // request or reply
    const TEndpoint sender{in.Mac(), in.Ipv4()};
    return in.IsOverrun() ? std::nullopt : std::optional(sender);
}
