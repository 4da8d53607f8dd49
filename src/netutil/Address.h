// IPv4 and hardware addresses: their text and their validation. An IPv4 address is a number in host byte order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 255.255.255.255
constexpr uint32_t LimitedBroadcastIp = 0xFFFFFFFF;

struct TIpMask
{
    uint32_t Ip = 0;
    uint32_t Mask = 0;

    bool Contains(uint32_t ip) const { return (ip & Mask) == (Ip & Mask); }
    bool operator==(const TIpMask&) const = default;
};

using TIpMaskList = std::vector<TIpMask>;

std::string IpToText(uint32_t ip);

// The rules of inet_addr: one to four numbers, decimal, octal ("010") or hexadecimal ("0x0A"), of which the last fills
// the remaining bytes. White space ends the address.
std::optional<uint32_t> ParseIp(std::string_view text);

// Whether a host can have this address: not 0.0.0.0, 255.255.255.255 or 127.x.x.x.
bool IsValidIp(uint32_t ip);
// 0 unless the text is an address that a host can have.
uint32_t HostAddressOrZero(std::string_view text);
bool IsValidNetmask(uint32_t mask);

// Exactly 12 hexadecimal digits, without separators.
std::optional<std::array<uint8_t, 6>> ParseMac(std::string_view text);

// "00:1A:2B:3C:4D:5E"
std::string MacToText(const std::array<uint8_t, 6>& mac);
