#include "transport/Frame.h"
#include "transport/Routing.h"

#include <gmock/gmock.h>

using namespace testing;
using Intp::TMacAddr;

namespace
{

const TMacAddr Station({2, 0, 0, 0, 0, 1}), Device({2, 0, 0, 0, 0, 2});

// clang-format off
const std::vector<uint8_t> Sample{
    2, 0, 0, 0, 0, 2,  2, 0, 0, 0, 0, 1,  0x08, 0x00,
    0x45, 0, 0, 31,  0x12, 0x34, 0, 0,  128, 17, 0xA5, 0x2B,  192, 168, 1, 10,  192, 168, 1, 20,
    0x07, 0xD0, 0x06, 0x66,  0, 11, 0x6A, 0x31,
    1, 2, 3};
// clang-format on

} // namespace

TEST(Frame, IsBuiltByteForByte)
{
    const std::vector<uint8_t> payload{1, 2, 3};
    EXPECT_EQ(BuildFrame({{Station, 0xC0A8010A, 2000}, {Device, 0xC0A80114, 1638}, payload}, 0x1234), Sample);
}

TEST(Frame, PayloadIsFoundBehindOptionsAndPriorityTagAndBeforePadding)
{
    auto frame = Sample;
    frame[14] = 0x46;
    frame[17] += 4;
    frame.insert(frame.begin() + 34, {1, 1, 1, 0});
    frame.insert(frame.begin() + 12, {0x81, 0x00, 0xC0, 0x00});
    frame.resize(64, 0xEE);
    EXPECT_EQ(ParseFrame(frame).value().Source.Ip, 0xC0A8010A);
    EXPECT_THAT(ParseFrame(frame).value().Payload, ElementsAre(1, 2, 3));

    frame[15] = 7; // another VLAN's
    EXPECT_FALSE(ParseFrame(frame));
}

TEST(Frame, CutFragmentedAndLyingFramesAreDropped)
{
    for (size_t size = 0; size < Sample.size(); ++size)
        EXPECT_FALSE(ParseFrame(std::vector(Sample.begin(), Sample.begin() + size))) << size;

    const std::pair<size_t, uint8_t> lies[] = {{13, 0x06}, {14, 0x65}, {14, 0x44}, {14, 0x4F}, {17, 19}, {17, 30},
                                               {17, 32},   {20, 0x20}, {21, 1},    {23, 6},    {39, 7},  {39, 12}};
    for (const auto& [offset, value] : lies)
    {
        auto frame = Sample;
        frame[offset] = value;
        EXPECT_FALSE(ParseFrame(frame)) << offset << " = " << int{value};
    }
}

TEST(Routing, RequestLeavesFromEveryAddressDirectlyOrByEveryGateway)
{
    const uint32_t first = 0xC0A8010A, second = 0xAC100005;
    const TMacAddr router({2, 0, 0, 0, 0, 9}), unknown = TMacAddr::Broadcast();
    const TInterFaceInfo adapter{
        Station, {{first, 0xFFFFFF00}, {0, 0}, {second, 0xFFFF0000}}, {{0xC0A80101, router}, {0xC0A80102}}};
    const std::pair<const char*, std::vector<THop>> cases[] = {
        {"192.168.1.20", {{second, unknown}, {second, router}, {first, Device}}},
        {"10.0.0.5", {{second, unknown}, {second, router}, {first, unknown}, {first, router}}},
        {"192.168.1.255", {{first, Device}}},
        {"10.0.0.255", {}},
        {"255.255.255.255", {{second, Device}, {first, Device}}},
    };
    for (const auto& [ip, hops] : cases)
        EXPECT_EQ(Route(adapter, *ParseIp(ip), Device), hops) << ip;
}

TEST(Routing, OnlyUsableAdaptersTakeTheSixteenSlots)
{
    std::vector<Platform::TLink> links{
        {.IsUp = true}, {.IsEthernet = true}, {.IsEthernet = true, .IsUp = true, .IsMember = true}};
    for (int index = 1; index <= 17; ++index)
        links.push_back({.Index = index, .IsEthernet = true, .IsUp = true});
    const auto chosen = ChooseAdapters(links);
    ASSERT_EQ(chosen.size(), 16);
    EXPECT_EQ(chosen.front().Index, 1);
    EXPECT_EQ(chosen.back().Index, 16);
}
