#include "protocol/MacAddr.h"

#include <cstdio>

namespace Intp
{

std::optional<TMacAddr> TMacAddr::FromString(std::string_view text)
{
    TOctets o{};
    const int fields = std::sscanf(std::string(text).c_str(), "%2hhx:%2hhx:%2hhx:%2hhx:%2hhx:%2hhx", &o[0], &o[1],
                                   &o[2], &o[3], &o[4], &o[5]);
    return fields == 6 ? std::optional(TMacAddr(o)) : std::nullopt;
}

std::string TMacAddr::ToString() const
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t octet : Octets())
        text += {digits[octet >> 4], digits[octet & 0xF], ':'};
    text.pop_back();
    return text;
}

TMacAddr::TOctets TMacAddr::Octets() const
{
    TOctets octets{};
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = static_cast<uint8_t>(m_Number >> (40 - 8 * i));
    return octets;
}

} // namespace Intp
