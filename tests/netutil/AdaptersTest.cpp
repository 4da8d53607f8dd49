#include "netutil/Adapters.h"

#include <gmock/gmock.h>

using namespace testing;

namespace
{

void Ip(const std::string& arguments)
{
    ASSERT_EQ(std::system(("ip " + arguments).c_str()), 0) << arguments;
}

class Adapters : public Test
{
protected:
    void SetUp() override
    {
        Ip("link add plant up address 02:00:00:00:00:01 type veth peer name office address 02:00:00:00:00:02");
        Ip("link set office up");
        Ip("address add 10.1.0.5/16 dev office");
        Ip("address add 192.168.1.10/24 dev plant");
        Ip("address add 192.168.2.10/25 dev plant");
    }
    void TearDown() override { Ip("link delete plant"); }
};

} // namespace

TEST_F(Adapters, AddressesOfTheDefaultRouteComeFirstAndReversed)
{
    const TIpMask office{0x0A010005, 0xFFFF0000}, first{0xC0A8010A, 0xFFFFFF00}, second{0xC0A8020A, 0xFFFFFF80};
    EXPECT_FALSE(GetDefaultRoute());
    EXPECT_THAT(GetLocalAddresses(), ElementsAre(office, first, second));

    Ip("route add default nexthop via 192.168.1.1 nexthop via 10.1.0.1");
    EXPECT_EQ(GetDefaultRoute().value().Gateway, 0xC0A80101);
    EXPECT_THAT(GetRouteTable(), Contains(Field(&TRouteRow::Gateway, 0x0A010001)));
    EXPECT_THAT(GetLocalAddresses(), ElementsAre(second, first, office));
}

TEST_F(Adapters, InterfaceRowsFollowChanges)
{
    const auto hasMac = [](uint8_t last) { return Field(&TInterfaceRow::Mac, ElementsAre(2, 0, 0, 0, 0, last)); };
    EXPECT_THAT(GetInterfaceRows(), UnorderedElementsAre(hasMac(1), hasMac(2)));
    Ip("link set plant address 02:00:00:00:00:03");
    EXPECT_THAT(GetInterfaceRows(), UnorderedElementsAre(hasMac(3), hasMac(2)));
}

TEST_F(Adapters, StaticArpEntriesGoOnlyWhenAsked)
{
    EXPECT_EQ(GetArpMac(0x0A010001), "NULL");
    Ip("neighbour add 10.1.0.1 lladdr 02:b1:f7:aa:01:01 dev office nud stale");
    Ip("neighbour add 10.1.0.2 lladdr 02:b1:f7:aa:01:02 dev office nud permanent");
    Ip("neighbour add 10.1.0.3 lladdr 02:b1:f7:aa:01:03 dev office nud stale");
    EXPECT_EQ(GetArpMac(0x0A010001), "02:B1:F7:AA:01:01");

    const std::vector<uint32_t> addresses{0x0A010001, 0x0A010002};
    DeleteArpEntries(addresses, false);
    EXPECT_EQ(GetArpMac(0x0A010001), "NULL");
    EXPECT_EQ(GetArpMac(0x0A010002), "02:B1:F7:AA:01:02");
    DeleteArpEntries(addresses, true);
    EXPECT_EQ(GetArpMac(0x0A010002), "NULL");
    EXPECT_EQ(GetArpMac(0x0A010003), "02:B1:F7:AA:01:03");
}
