// The MD5 digest of RFC 1321, which devices use for model keys and logins.
#pragma once

#include <array>
#include <cstdint>
#include <span>

using TMd5Digest = std::array<uint8_t, 16>;

struct TMd5Context
{
    uint64_t BitCount = 0;
    std::array<uint32_t, 4> State{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    // The bytes of the incomplete block.
    std::array<uint8_t, 64> Buffer{};
};

void MD5Init(TMd5Context& context);
void MD5Update(TMd5Context& context, std::span<const uint8_t> bytes);
TMd5Digest MD5Final(TMd5Context& context);
