// The Ethernet address by which every device is known.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Intp
{

class TMacAddr
{
public:
    using TOctets = std::array<uint8_t, 6>;

    constexpr TMacAddr() = default;
    constexpr explicit TMacAddr(const TOctets& octets)
    {
        for (const uint8_t octet : octets)
            m_Number = m_Number << 8 | octet;
    }

    static constexpr TMacAddr Broadcast() { return TMacAddr({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}); }

    // Six fields of one or two hexadecimal digits with colons between them; what follows the sixth is ignored.
    static std::optional<TMacAddr> FromString(std::string_view text);
    // "0A:1B:2C:3D:4E:5F"
    std::string ToString() const;

    TOctets Octets() const;
    constexpr uint64_t Number() const { return m_Number; }
    constexpr bool IsZero() const { return m_Number == 0; }
    constexpr bool IsBroadcast() const { return m_Number == Broadcast().m_Number; }

    constexpr auto operator<=>(const TMacAddr&) const = default;

private:
    uint64_t m_Number = 0; // the first octet is the most significant, so that numbers order like addresses
};

} // namespace Intp

template <>
struct std::hash<Intp::TMacAddr>
{
    size_t operator()(Intp::TMacAddr mac) const noexcept { return std::hash<uint64_t>()(mac.Number()); }
};
