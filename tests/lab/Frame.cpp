#include "lab/Frame.h"

#include "lab/Model.h"

#include <algorithm>

namespace Lab
{
namespace
{

constexpr size_t IpOffset = 14;
constexpr size_t IpHeaderSize = 20;
constexpr size_t UdpOffset = IpOffset + IpHeaderSize;
constexpr size_t UdpHeaderSize = 8;

uint16_t Complement(TByteView bytes, uint32_t sum)
{
    const uint8_t* next = bytes.data();
    for (size_t words = bytes.size() / 2; words > 0; --words, next += 2)
        sum += next[0] << 8 | next[1];
    if (bytes.size() % 2)
        sum += next[0] << 8;
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

uint16_t UdpChecksum(TIp from, TIp to, TByteView udp)
{
    return Complement(udp, (from >> 16) + (from & 0xFFFF) + (to >> 16) + (to & 0xFFFF) + ProtocolUdp + udp.size());
}

void Overwrite(TBytes& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = value >> 8;
    bytes[offset + 1] = value & 0xFF;
}

bool ParseUdp(TByteView udp, TFrame& frame)
{
    TReader in(udp);
    frame.From.Port = in.U16();
    frame.To.Port = in.U16();
    const uint16_t length = in.U16();
    const bool hasChecksum = in.U16() != 0;
    frame.Payload = in.Bytes(in.Left());
    return length == udp.size() && (!hasChecksum || UdpChecksum(frame.From.Ip, frame.To.Ip, udp) == 0);
}

bool ParseIp(TByteView packet, TFrame& frame)
{
    TReader in(packet);
    const uint8_t versionAndWords = in.U8();
    in.Skip(1);
    TReader whole(TReader(packet).Take(in.U16()));
    in.Skip(2);
    const bool isFragment = (in.U16() & 0x3FFF) != 0;
    in.Skip(1);
    frame.Protocol = in.U8();
    in.Skip(2);
    frame.From.Ip = in.U32();
    frame.To.Ip = in.U32();

    const TByteView header = whole.Take((versionAndWords & 0x0F) * 4);
    if (versionAndWords >> 4 != 4 || header.size() < IpHeaderSize || isFragment || Checksum(header) != 0)
        return false;
    if (frame.Protocol == ProtocolUdp)
        return ParseUdp(whole.Rest(), frame);
    frame.Payload = whole.Bytes(whole.Left());
    return true;
}

} // namespace

uint16_t Checksum(TByteView bytes)
{
    return Complement(bytes, 0);
}

std::vector<TBytes> BuildFragments(const TFrame& frame, uint16_t identification, size_t mtu)
{
    constexpr uint16_t MoreFragments = 0x2000;
    if (frame.Protocol != ProtocolUdp || IpHeaderSize + UdpHeaderSize + frame.Payload.size() <= mtu)
        return {BuildFrame(frame)};

    TWriter udp;
    udp.U16(frame.From.Port).U16(frame.To.Port).U16(UdpHeaderSize + frame.Payload.size()).U16(0);
    udp.Bytes(frame.Payload);
    const uint16_t sum = UdpChecksum(frame.From.Ip, frame.To.Ip, udp.Data);
    Overwrite(udp.Data, 6, sum ? sum : 0xFFFF);

    // Each fragment but the last carries a multiple of eight bytes.
    const size_t most = (mtu - IpHeaderSize) / 8 * 8;
    std::vector<TBytes> frames;
    for (size_t offset = 0; offset < udp.Data.size(); offset += most)
    {
        const TByteView piece = TByteView(udp.Data).subspan(offset, std::min(most, udp.Data.size() - offset));
        const bool more = offset + piece.size() < udp.Data.size();
        TWriter out;
        out.Mac(frame.To.Mac).Mac(frame.From.Mac).U16(EtherTypeIp);
        out.U16(0x4500).U16(IpHeaderSize + piece.size()).U16(identification);
        out.U16((more ? MoreFragments : 0) | offset / 8).U8(64).U8(ProtocolUdp).U16(0);
        out.U32(frame.From.Ip).U32(frame.To.Ip);
        Overwrite(out.Data, IpOffset + 10, Checksum(TByteView(out.Data).subspan(IpOffset)));
        frames.push_back(std::move(out.Bytes(piece).PadTo(60).Data));
    }
    return frames;
}

TBytes BuildFrame(const TFrame& frame)
{
    const bool isUdp = frame.Protocol == ProtocolUdp;
    const size_t bodySize = frame.Payload.size() + (isUdp ? UdpHeaderSize : 0);
    TWriter out;
    out.Data.reserve(UdpOffset + bodySize);
    out.Mac(frame.To.Mac).Mac(frame.From.Mac).U16(EtherTypeIp);
    out.U16(0x4500).U16(IpHeaderSize + bodySize).U32(0).U8(64).U8(frame.Protocol).U16(0);
    out.U32(frame.From.Ip).U32(frame.To.Ip);
    Overwrite(out.Data, IpOffset + 10, Checksum(TByteView(out.Data).subspan(IpOffset)));
    if (isUdp)
        out.U16(frame.From.Port).U16(frame.To.Port).U16(bodySize).U16(0);
    out.Bytes(frame.Payload);
    if (isUdp)
    {
        const uint16_t sum = UdpChecksum(frame.From.Ip, frame.To.Ip, TByteView(out.Data).subspan(UdpOffset));
        Overwrite(out.Data, UdpOffset + 6, sum ? sum : 0xFFFF);
    }
    // A real card pads to Ethernet's minimum, so a receiver must go by the lengths in the headers.
    return std::move(out.PadTo(60).Data);
}

std::optional<TFrame> ParseFrame(TByteView bytes)
{
    try
    {
        TReader in(bytes);
        TFrame frame;
        frame.To.Mac = in.Mac();
        frame.From.Mac = in.Mac();
        if (in.U16() == EtherTypeIp && ParseIp(in.Rest(), frame))
            return frame;
    }
    catch (const TTooShort&)
    {}
    return std::nullopt;
}

TBytes JunkFrame(const TEndpoint& from, const TEndpoint& to, std::mt19937& random)
{
    TFrame frame{.From = from, .To = to};
    frame.Payload = TWriter().U32(0).U16(8).U16(0x02BA).U32(random()).U32(ModelOfFamily(0).Key()).U32(from.Ip).Data;
    TBytes bytes = BuildFrame(frame);
    switch (random() % 7)
    {
    case 0: // cut on its way
        bytes.resize(IpOffset + random() % (bytes.size() - IpOffset));
        return bytes;
    case 1: // a UDP length beyond the frame
        Overwrite(bytes, UdpOffset + 4, 100 + random() % 60000);
        return bytes;
    case 2: // a UDP length below its own header's
        Overwrite(bytes, UdpOffset + 4, random() % UdpHeaderSize);
        return bytes;
    case 3: // a fragment
        Overwrite(bytes, IpOffset + 6, 0x2000);
        return bytes;
    case 4: // not IP
        Overwrite(bytes, IpOffset - 2, 0x88CC);
        return bytes;
    case 5: // from another service
        ++frame.From.Port;
        return BuildFrame(frame);
    default: // shorter than the protocol's header
        frame.Payload.resize(random() % 12);
        return BuildFrame(frame);
    }
}

} // namespace Lab
