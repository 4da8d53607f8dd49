// A set of ports as the wire carries it: bit i stands for port index i.
#pragma once

#include <bit>
#include <cstdint>

namespace Intp
{

// A device may have more ports than a mask has bits. Those ports are never members, and adding one does nothing.
class TPortMask
{
public:
    static constexpr int Capacity = 32;

    constexpr TPortMask() = default;
    constexpr explicit TPortMask(uint32_t bits) : m_Bits(bits) {}

    // The ports 0 to count - 1.
    static constexpr TPortMask First(int count) { return TPortMask(count <= 0 ? 0 : Bit(count) - 1); }

    constexpr bool Has(int port) const { return (m_Bits & Bit(port)) != 0; }
    constexpr void Set(int port, bool member = true) { m_Bits = member ? m_Bits | Bit(port) : m_Bits & ~Bit(port); }

    constexpr uint32_t Bits() const { return m_Bits; }
    constexpr int Count() const { return std::popcount(m_Bits); }
    constexpr bool IsEmpty() const { return m_Bits == 0; }
    constexpr TPortMask Without(TPortMask other) const { return TPortMask(m_Bits & ~other.m_Bits); }

    constexpr TPortMask operator&(TPortMask other) const { return TPortMask(m_Bits & other.m_Bits); }
    constexpr TPortMask operator|(TPortMask other) const { return TPortMask(m_Bits | other.m_Bits); }
    constexpr bool operator==(const TPortMask&) const = default;

private:
    static constexpr uint32_t Bit(int port) { return port >= 0 && port < Capacity ? uint32_t{1} << port : 0; }

    uint32_t m_Bits = 0;
};

} // namespace Intp
