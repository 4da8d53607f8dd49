#include "harness/PageTest.h"
#include "pages/system/ModuleBasicsIPConf.h"

using namespace std::chrono_literals;
using namespace Operator;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace
{

constexpr int NetSet = 0x107;

// Three selected devices that share the factory address.
class IpPage : public TPageTest
{
protected:
    IpPage() { Host.LoginAnswer = {Lab::FactoryUser, Lab::FactoryPassword}; }

    template <class TPage>
    QWidget& Open()
    {
        QWidget& page = Host.Open<TPage>();
        Host.Advance(1s);
        return page;
    }

    QTreeWidget& Tree() { return Find<QTreeWidget>(Host.Window(), "Devices"); }
    void ClickDevice(int index) { ClickRow(Tree(), Tree().model()->index(index, 0, Tree().model()->index(0, 0))); }
    std::string DeviceText(int index) { return Tree().topLevelItem(0)->child(index)->text(0).toStdString(); }

    TLabPair A = Host.ConnectSelected({}, {.Ip = Lab::FactoryIp});
    TLabPair B = Host.ConnectSelected({.Name = "Other", .Type = 2}, {.Ip = Lab::FactoryIp});
    TLabPair C = Host.ConnectSelected({}, {.Ip = Lab::FactoryIp});
};

TEST_F(IpPage, AutoRangeSeparatesDevicesThatShareAnAddress)
{
    QWidget& page = Open<TModuleBasicsIPConf>();
    EXPECT_TRUE(Shows(page, "Total 3 devices:"));
    EXPECT_THAT(ColumnTexts(Tree(), 0), ElementsAre("10.20.0.254"));
    EXPECT_EQ(DeviceText(2),
              "02:4C:42:00:00:03 => 10.20.0.254/255.255.0.0, gw = 10.20.0.1, dns1 = 0.0.0.0, dns2 = 0.0.0.0");

    Choose(page, "Method", "Auto Range");
    Click(page, "Load Discovery Filter");
    Click(page, "Set");
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Wrong range/netmask!"));
    Type(page, "IP Begin", "10.20.3.1");
    Type(page, "IP End", "10.20.3.2");
    Type(page, "Netmask", "255.255.0.0");
    Click(page, "Set");
    Screenshot(Host.Window(), "TModuleBasicsIPConf-range");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Type(page, "IP End", "10.20.3.3");
    Click(page, "Set");

    Host.Sent.clear();
    Click(page, "Apply");
    ASSERT_EQ(Host.Payloads(NetSet).size(), 3);
    for (const TSentPacket& request : Host.Sent)
        EXPECT_EQ(request.Ip, 0xFFFFFFFF);
    Host.Advance(1s);
    EXPECT_THAT(ColumnTexts(Tree(), 0), ElementsAre("10.20.3.1", "10.20.3.2", "10.20.3.3"));
    EXPECT_EQ(B.Device.GetIp(), B.Remote.Ip);
}

TEST_F(IpPage, OnlyDevicesWithANewPlanAreSentTo)
{
    QWidget& page = Open<TModuleBasicsIPConf>();
    Screenshot(Host.Window(), "TModuleBasicsIPConf-manual");
    for (const char* mask : {"255.0.255.0", "255.255.0.O"})
    {
        Type(page, "Netmask", mask);
        Click(page, "Set");
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Wrong IP/Netmask!"));
    }

    Choose(page, "Method", "DHCP");
    Screenshot(Host.Window(), "TModuleBasicsIPConf-dhcp");
    EXPECT_THAT(DeviceText(1), EndsWith(" => DHCP"));
    Trigger(page, "Discard Settings");
    Host.Apply();
    EXPECT_THAT((std::array{A.Remote.Dhcp, B.Remote.Dhcp, C.Remote.Dhcp}), ElementsAre(false, true, true));
    EXPECT_EQ(A.Remote.Count(NetSet), 0);
    EXPECT_EQ(B.Device.GetIp(), Lab::FactoryIp);
}

TEST_F(IpPage, RepliesDuringTheHoldOffShowAtItsEndAndANewSelectionAtOnce)
{
    Host.Select({&A.Device, &B.Device});
    auto& page = Host.Open<TModuleBasicsIPConf>();
    EXPECT_THAT(DeviceText(1), testing::HasSubstr("(Retrieve device info failed)"));
    Host.Advance(500ms);
    EXPECT_THAT(DeviceText(1), testing::StartsWith("02:4C:42:00:00:02 => 10.20.0.254/255.255.0.0"));

    Host.Select({&A.Device, &C.Device});
    EXPECT_THAT(DeviceText(1), testing::StartsWith("02:4C:42:00:00:03"));
    page.Leave(false);
    Host.Advance(1s);
    EXPECT_TRUE(page.isHidden());
}

TEST_F(IpPage, TheSecondVersionSendsEachDeviceItsOwnPlanWithTheVlanIdSwapped)
{
    A.Remote.Dns1 = 10;
    B.Remote.Dns1 = 127;
    QWidget& page = Open<TModuleBasicsIPConf2>();
    Host.Select({});
    Host.Select({&A.Device, &B.Device});
    Screenshot(Host.Window(), "TModuleBasicsIPConf2");
    EXPECT_EQ(TextOf(page, "VLAN ID"), "10");

    Find<QLineEdit>(page, "VLAN ID").setText("ten");
    Click(page, "Set");
    Host.Apply();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Wrong VLAN ID!"));
    EXPECT_THAT(Host.Payloads(NetSet), IsEmpty());

    for (const char* address : {"10.20.0.8", "10.20.0.7"})
    {
        ClickDevice(1);
        Type(page, "IP Addr", address);
        Click(page, "Set");
    }
    Host.Apply();
    EXPECT_EQ(std::pair(A.Remote.Ip, A.Remote.Dns1), std::pair(0x0A140007u, 0x0A000000u));
    EXPECT_EQ(std::pair(B.Remote.Ip, B.Remote.Dns1), std::pair(0x0A140008u, 0x7F000000u));
}

} // namespace
