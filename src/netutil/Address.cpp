#include "netutil/Address.h"

#include <bit>
#include <charconv>

#include <arpa/inet.h>

std::string IpToText(uint32_t ip)
{
    std::string text = std::to_string(ip >> 24);
    for (const int shift : {16, 8, 0})
        text.append(".").append(std::to_string(ip >> shift & 0xFF));
    return text;
}

std::optional<uint32_t> ParseIp(std::string_view text)
{
    in_addr address{};
    if (inet_aton(std::string(text).c_str(), &address) == 0)
        return std::nullopt;
    return ntohl(address.s_addr);
}

bool IsValidIp(uint32_t ip)
{
    return ip != 0 && ip != LimitedBroadcastIp && ip >> 24 != 127;
}

uint32_t HostAddressOrZero(std::string_view text)
{
    const uint32_t ip = ParseIp(text).value_or(0);
    return IsValidIp(ip) ? ip : 0;
}

bool IsValidNetmask(uint32_t mask)
{
    return mask != 0 && std::countl_one(mask) == std::popcount(mask);
}

std::optional<std::array<uint8_t, 6>> ParseMac(std::string_view text)
{
    std::array<uint8_t, 6> mac{};
    if (text.size() != 2 * mac.size())
        return std::nullopt;
    const char* digits = text.data();
    for (uint8_t& byte : mac)
    {
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        digits += 2;
    }
    return mac;
}

std::string MacToText(const std::array<uint8_t, 6>& mac)
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : mac)
        text += {Digits[byte >> 4], Digits[byte & 0x0F], ':'};
    text.pop_back();
    return text;
}
