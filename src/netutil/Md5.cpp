#include "netutil/Md5.h"

#include <bit>

namespace
{

// The integer part of 2^32 x |sin(step + 1)|.
constexpr std::array<uint32_t, 64> Sines{
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};

struct TRound
{
    uint32_t (*Mix)(uint32_t, uint32_t, uint32_t);
    size_t FirstWord;
    size_t WordStride;
    std::array<int, 4> Rotations;
};

constexpr std::array<TRound, 4> Rounds{{
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return (b & d) | (c & ~d); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
}};

void MD5Transform(std::array<uint32_t, 4>& state, const std::array<uint8_t, 64>& block)
{
    std::array<uint32_t, 16> words{};
    for (size_t i = 0; i < block.size(); ++i)
        words[i / 4] |= uint32_t{block[i]} << (i % 4 * 8);

    auto work = state;
    for (size_t step = 0; step < Sines.size(); ++step)
    {
        const TRound& round = Rounds[step / 16];
        const auto [a, b, c, d] = work;
        const uint32_t word = words[(round.FirstWord + step * round.WordStride) % 16];
        work = {d, b + std::rotl(a + round.Mix(b, c, d) + word + Sines[step], round.Rotations[step % 4]), b, c};
    }
    for (size_t i = 0; i < state.size(); ++i)
        state[i] += work[i];
}

void AddByte(TMd5Context& context, uint8_t byte)
{
    context.Buffer[context.BitCount / 8 % 64] = byte;
    context.BitCount += 8;
    if (context.BitCount % 512 == 0)
        MD5Transform(context.State, context.Buffer);
}

} // namespace

void MD5Init(TMd5Context& context)
{
    context = {};
}

void MD5Update(TMd5Context& context, std::span<const uint8_t> bytes)
{
    for (const uint8_t byte : bytes)
        AddByte(context, byte);
}

TMd5Digest MD5Final(TMd5Context& context)
{
    const uint64_t messageBits = context.BitCount;
    AddByte(context, 0x80);
    while (context.BitCount % 512 != 448)
        AddByte(context, 0);
    for (int shift = 0; shift < 64; shift += 8)
        AddByte(context, static_cast<uint8_t>(messageBits >> shift));

    TMd5Digest digest;
    for (size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<uint8_t>(context.State[i / 4] >> (i % 4 * 8));
    return digest;
}
