#include "lab/Md5.h"

#include <bit>
#include <cmath>

namespace Lab
{
namespace
{

using TWords = std::array<uint32_t, 4>;

void Compress(TWords& state, TByteView block)
{
    constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
    auto [a, b, c, d] = state;
    for (unsigned step = 0; step < 64; ++step)
    {
        const unsigned round = step / 16;
        const TWords mixes{(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const TWords picks{step, 5 * step + 1, 3 * step + 5, 7 * step};
        const TByteView word = block.subspan(picks[round] % 16 * 4);
        const auto sine = static_cast<uint32_t>(std::abs(std::sin(step + 1.0)) * 0x1p32);
        const uint32_t sum = a + mixes[round] + sine + Ip(word[3], word[2], word[1], word[0]);
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, Shifts[round][step % 4]);
    }
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

void WriteLittleEndian(TWriter& out, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.U8(value >> 8 * i & 0xFF);
}

} // namespace

TBytes Md5(TByteView message)
{
    TWriter padded;
    padded.Bytes(message).U8(0x80).PadTo((message.size() + 8) / 64 * 64 + 56);
    WriteLittleEndian(padded, message.size() * 8, 8);

    TWords state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    for (TReader in(padded.Data); in.Left() > 0;)
        Compress(state, in.Take(64));

    TWriter digest;
    for (const uint32_t word : state)
        WriteLittleEndian(digest, word, 4);
    return digest.Data;
}

} // namespace Lab
