#include "netutil/Address.h"

#include <gmock/gmock.h>

TEST(Address, ParsesEveryClassicNotation)
{
    for (const char* text :
         {"192.168.0.10", "192.168.10", "192.11010058", "3232235530", "0300.0xA8.0.012", "192.168.0.10 core"})
        EXPECT_EQ(ParseIp(text), 0xC0A8000A) << text;
    EXPECT_EQ(ParseIp("255.255.255.255"), LimitedBroadcastIp);
    for (const char* text : {"", " 1.2.3.4", "1.2.3.", "1.2.3.256", "1.2.3.4.5", "1.2.3.08", "1.2.3.4x", "-1"})
        EXPECT_EQ(ParseIp(text), std::nullopt) << text;
    EXPECT_EQ(IpToText(0xC0A800FF), "192.168.0.255");
}

TEST(Address, ValidatesHostsAndMasks)
{
    for (const uint32_t ip : {0u, 0xFFFFFFFFu, 0x7FFF0001u})
        EXPECT_FALSE(IsValidIp(ip)) << ip;
    for (const uint32_t ip : {1u, 0x80000001u, 0xC0A800FFu})
        EXPECT_TRUE(IsValidIp(ip)) << ip;
    for (const uint32_t mask : {0u, 0xFF00FF00u, 0x7FFFFFFFu})
        EXPECT_FALSE(IsValidNetmask(mask)) << mask;
    for (const uint32_t mask : {0x80000000u, 0xFFFFFF00u, 0xFFFFFFFFu})
        EXPECT_TRUE(IsValidNetmask(mask)) << mask;
}

TEST(Address, MacIsExactlyTwelveDigits)
{
    EXPECT_EQ(MacToText(ParseMac("02b1F7aa0102").value()), "02:B1:F7:AA:01:02");
    for (const char* text : {"02:b1:f7:aa:01:02", "02b1f7aa010", "02b1f7aa010g", "-2b1f7aa0102", "0xb1f7aa0102"})
        EXPECT_EQ(ParseMac(text), std::nullopt) << text;
}
