// The lab's own addresses and big-endian fields. It shares no code with the station, so a mistake cannot cancel out.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lab
{

using TBytes = std::vector<uint8_t>;
using TByteView = std::span<const uint8_t>;
using TMac = std::array<uint8_t, 6>;
using TIp = uint32_t; // host order

inline constexpr TMac BroadcastMac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr TIp BroadcastIp = 0xFFFFFFFF;

constexpr TIp Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return TIp{a} << 24 | TIp{b} << 16 | TIp{c} << 8 | d;
}

std::string IpText(TIp ip);
std::string MacText(const TMac& mac);
TBytes BytesOf(std::string_view text);

// Thrown by a reader that runs past its end, or by one that should be at its end and is not. A device answers
// either with a size error.
struct TTooShort
{
};

struct TTooLong
{
};

class TReader
{
public:
    explicit TReader(TByteView bytes) : m_Rest(bytes) {}

    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16();
    uint32_t U32();
    uint16_t U16Le() { return __builtin_bswap16(U16()); }
    uint32_t U32Le() { return __builtin_bswap32(U32()); }
    bool Flag() { return U8() != 0; }
    TMac Mac();
    // A fixed field, up to its first zero byte.
    std::string Text(size_t size);
    TBytes Bytes(size_t size);
    void Skip(size_t size) { Take(size); }
    TByteView Take(size_t size);
    TByteView Rest() { return Take(Left()); }
    size_t Left() const { return m_Rest.size(); }
    // Where all has been read.
    void End() const;

private:
    TByteView m_Rest;
};

// Calls chain: TWriter().U16(7).Text("name", 32).Data
struct TWriter
{
    TWriter& U8(unsigned value);
    TWriter& U16(unsigned value) { return U8(value >> 8).U8(value); }
    TWriter& U32(uint32_t value) { return U16(value >> 16).U16(value); }
    TWriter& U16Le(unsigned value) { return U8(value).U8(value >> 8); }
    TWriter& U32Le(uint32_t value) { return U16Le(value).U16Le(value >> 16); }
    TWriter& Flag(bool value) { return U8(value); }
    TWriter& Mac(const TMac& mac) { return Bytes(mac); }
    // A fixed field, cut or filled with zero bytes.
    TWriter& Text(std::string_view text, size_t size);
    TWriter& Bytes(TByteView bytes);
    TWriter& Zeros(size_t count) { return PadTo(Data.size() + count); }
    TWriter& PadTo(size_t size);

    TBytes Data;
};

} // namespace Lab
