#include "netutil/Md5.h"

#include <gmock/gmock.h>

namespace
{

std::string Digest(std::string_view message, size_t pieceSize)
{
    TMd5Context context;
    MD5Init(context);
    for (size_t at = 0; at < message.size(); at += pieceSize)
    {
        const auto piece = message.substr(at, pieceSize);
        MD5Update(context, std::vector<uint8_t>(piece.begin(), piece.end()));
    }
    std::string text;
    for (const uint8_t byte : MD5Final(context))
        text += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
    return text;
}

} // namespace

TEST(Md5, MatchesRfc1321HoweverTheMessageIsCut)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : cases)
        for (const size_t pieceSize : {1, 63, 65, 100})
            EXPECT_EQ(Digest(message, pieceSize), digest) << message;
}
