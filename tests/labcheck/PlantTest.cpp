// The lab judges the station, so its own arithmetic is checked against values from outside the project.
#include "lab/Plant.h"
#include "lab/Md5.h"
#include "lab/commands/Login.h"

#include <gmock/gmock.h>

using namespace Lab;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(LabPlant, DigestsMatchTheRfc)
{
    const auto head = [](std::string_view text) { return TReader(Md5(BytesOf(text))).U32(); };
    EXPECT_EQ(head(""), 0xD41D8CD9);
    EXPECT_EQ(head("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), 0xD174AB98);
    EXPECT_EQ(TModel{.Id = "abc"}.Key(), 0x98500190);
}

TEST(LabPlant, SampleTableHasEveryFamilyAndBanner)
{
    for (int family = 0; family <= 23; ++family)
        EXPECT_EQ(ModelOfFamily(family).Type, family);
    std::set<int> banners;
    for (const TModel& model : SampleModels())
        banners.insert(model.Banner);
    EXPECT_THAT(banners, ElementsAre(4, 5, 6, 7, 8, 9));
}

TEST(LabPlant, RefusesPadsAndMisbehavesOnDemand)
{
    TPlant plant;
    TDevice& device = plant.Add();
    std::vector<TBytes> replies;
    plant.Output = [&](const TDatagram& datagram) { replies.push_back(datagram.Bytes); };
    const auto ask = [&](uint16_t command) {
        replies.clear();
        plant.Deliver(device.Ip, TWriter().U16(command).U16(0).U16(4).Mac(device.Mac).Zeros(4).Data);
        return replies.size();
    };

    ask(0x108);
    EXPECT_THAT(replies, ElementsAre(TBytes{1, 8, 0, 3, 0, 4, 2, 0x4C, 0x42, 0, 0, 1, 0, 0, 0, 0}));
    device.Faults.Status[0x104] = 9;
    ASSERT_EQ(ask(0x104), 1u);
    EXPECT_EQ(replies[0].size(), 12u + 1289);

    device.Faults = {.Repeat = 1, .Delay = 2s};
    EXPECT_EQ(ask(6), 0u);
    plant.AdvanceTo(2s);
    EXPECT_EQ(replies.size(), 2u);

    device.Faults = {};
    device.LoggedIn = true;
    device.RebootTime = 5s;
    EXPECT_EQ(ask(0x103), 1u);
    EXPECT_EQ(ask(6), 0u);
    plant.AdvanceTo(7s);
    EXPECT_EQ(ask(6), 1u);
    EXPECT_FALSE(device.LoggedIn);
}

// A device reads a request by its header and by the command's layout; the station must match both to the byte.
TEST(LabPlant, RefusesRequestsThatDifferFromTheirHeaderOrTheirLayout)
{
    TPlant plant;
    TDevice& device = plant.Add();
    device.LoggedIn = true;
    std::vector<TBytes> replies;
    plant.Output = [&](const TDatagram& datagram) { replies.push_back(datagram.Bytes); };
    const auto status = [&](uint16_t command, uint16_t requestStatus, uint16_t length, const TBytes& payload) {
        replies.clear();
        plant.Deliver(device.Ip,
                      TWriter().U16(command).U16(requestStatus).U16(length).Mac(device.Mac).Bytes(payload).Data);
        if (replies.size() != 1)
            return -1;
        TReader in(replies[0]);
        in.Skip(2);
        return int{in.U16()};
    };
    const TBytes plain(4), mode{1};
    const std::tuple<uint16_t, uint16_t, uint16_t, TBytes, int> cases[] = {
        {0x108, 0, 4, plain, Ok},
        {0x108, 0, 5, plain, SizeError},
        {0x108, 0, 4, {0, 0, 1, 0}, FormatError},
        {0x108, 0, 5, TBytes(5), SizeError},
        {0x108, 0x1100, 4, plain, FormatError},
        {0x401, 0, 1, mode, Ok},
        {0x401, 0, 4, {1, 0, 0, 0}, SizeError},
        {0x400, 0, 1, mode, SizeError},
        {0x101, 0, 2, {0, 0}, Ok},
        {0x101, 0, 4, plain, SizeError},
        {2, 0, 16, LoginDigest(device.User, device.Password), Ok},
    };
    for (const auto& [command, requestStatus, length, payload, expected] : cases)
        EXPECT_EQ(status(command, requestStatus, length, payload), expected) << command << " of " << payload.size();
}
