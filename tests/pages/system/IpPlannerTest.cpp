#include "pages/system/IpPlanner.h"

#include "netutil/Address.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

namespace
{

uint32_t Ip(const char* text)
{
    return ParseIp(text).value();
}

TEST(IpPlanner, ARangeGivesOnlyAddressesThatAHostCanHave)
{
    TTestStation station;
    const Intp::TDeviceList devices{&station.AddDevice(), &station.AddDevice(), &station.AddDevice()};
    const struct
    {
        const char *Begin, *End, *Mask, *Gateway;
        const char* Expected; // the three addresses, "!" marking one in use, and the gateway
    } cases[] = {
        {"192.168.1.0", "192.168.1.10", "255.255.255.0", "192.168.1.1",
         "192.168.1.2 192.168.1.4 192.168.1.5 192.168.1.1"},
        {"10.1.0.254", "10.1.1.9", "255.255.255.0", "10.1.0.1", "10.1.0.254 10.1.1.1 10.1.1.2 0.0.0.0"},
        {"10.0.0.3", "10.0.0.9", "255.0.0.0", "11.0.0.1", "10.0.0.3! 10.0.0.4 10.0.0.5 0.0.0.0"},
        {"126.255.255.254", "128.0.0.9", "255.255.255.0", "0", "126.255.255.254 128.0.0.1 128.0.0.2 0.0.0.0"},
        {"255.255.255.253", "255.255.255.255", "255.0.0.0", "0", "255.255.255.253 255.255.255.254 none 0.0.0.0"},
        {"0.0.0.0", "255.255.255.255", "255.255.255.255", "0", "none none none 0.0.0.0"},
    };
    for (const auto& range : cases)
    {
        TIpPlanner planner(TIpPlanner::TFirstServer::Dns);
        planner.Load(devices);
        ASSERT_TRUE(planner.PlanRange(
            {.Ip = Ip(range.Begin), .Netmask = Ip(range.Mask), .Gateway = Ip(range.Gateway), .Dns1 = Ip("192.168.1.3")},
            Ip(range.End)));
        std::string planned;
        for (const TIpPlan& plan : planner.Plans())
        {
            planned += plan.State == TIpPlan::TState::NoAddressLeft ? "none" : IpToText(plan.Settings.Ip);
            planned += plan.State == TIpPlan::TState::AddressInUse ? "! " : " ";
        }
        EXPECT_EQ(planned + IpToText(planner.Plans().front().Settings.Gateway), range.Expected);
        EXPECT_EQ(planner.CanApply(), planned.find("none") == std::string::npos) << range.Expected;
    }
}

} // namespace
