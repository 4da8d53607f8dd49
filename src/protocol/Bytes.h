// The one checked reader and the one writer that all wire bytes go through. Numbers are big-endian unless named Le.
#pragma once

#include "protocol/MacAddr.h"
#include "protocol/PortMask.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace Intp
{

using TBytes = std::span<const uint8_t>;

// Never reads outside its bytes: a field that runs past the end reads as zero or empty, and IsOverrun tells.
class TReader
{
public:
    explicit TReader(TBytes bytes) : m_Rest(bytes) {}

    uint8_t U8() { return static_cast<uint8_t>(BigEndian(1)); }
    uint16_t U16() { return static_cast<uint16_t>(BigEndian(2)); }
    uint32_t U32() { return BigEndian(4); }
    uint16_t U16Le() { return static_cast<uint16_t>(LittleEndian(2)); }
    uint32_t U32Le() { return LittleEndian(4); }
    bool Flag() { return U8() != 0; }
    uint32_t Ipv4() { return U32(); }
    TPortMask Ports() { return TPortMask(U32()); }
    TMacAddr Mac() { return TMacAddr(Array<6>()); }

    // A field of this size, up to its first NUL. A text that fills its field has none.
    std::string Text(size_t size);

    template <size_t Size>
    std::array<uint8_t, Size> Array()
    {
        std::array<uint8_t, Size> array{};
        std::ranges::copy(Bytes(Size), array.begin());
        return array;
    }

    TBytes Bytes(size_t size);
    TBytes Rest() { return Bytes(Left()); }
    // A reader of its own for the next bytes, such as one entry of a table.
    TReader Take(size_t size) { return TReader(Bytes(size)); }
    void Skip(size_t size) { Bytes(size); }

    size_t Left() const { return m_Rest.size(); }
    // How many whole entries of this size are left.
    int Count(size_t entrySize) const { return static_cast<int>(Left() / entrySize); }
    bool IsOverrun() const { return m_Overrun; }

private:
    uint32_t BigEndian(size_t size);
    uint32_t LittleEndian(size_t size);

    TBytes m_Rest;
    bool m_Overrun = false;
};

// A number goes out as its low bytes; whether it fits is for the caller to check.
class TWriter
{
public:
    TWriter() { m_Data.reserve(UsualSize); }

    void U8(uint32_t value) { m_Data.push_back(static_cast<uint8_t>(value)); }
    void U16(uint32_t value);
    void U32(uint32_t value);
    void U16Le(uint32_t value);
    void U32Le(uint32_t value);
    void Flag(bool value) { U8(value ? 1 : 0); }
    void Ipv4(uint32_t address) { U32(address); }
    void Ports(TPortMask ports) { U32(ports.Bits()); }
    void Mac(TMacAddr mac) { Bytes(mac.Octets()); }

    // A zero-filled field of this size. A longer text is cut, never inside a UTF-8 character.
    void Text(std::string_view text, size_t size);
    // The same for a field whose last byte is always NUL.
    void TerminatedText(std::string_view text, size_t size);

    void Bytes(TBytes bytes) { m_Data.insert(m_Data.end(), bytes.begin(), bytes.end()); }
    void Zeros(size_t count) { m_Data.resize(m_Data.size() + count); }

    size_t Size() const { return m_Data.size(); }
    TBytes Data() const { return m_Data; }
    std::vector<uint8_t> Release() { return std::move(m_Data); }

private:
    static constexpr size_t UsualSize = 64;

    std::vector<uint8_t> m_Data;
};

} // namespace Intp
