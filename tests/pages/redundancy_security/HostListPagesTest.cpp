#include "harness/EveryPage.h"
#include "lab/commands/IpGuard.h"
#include "lab/commands/MacSecurity.h"
#include "lab/commands/Ports.h"
#include "pages/redundancy_security/IpGuardPages.h"
#include "pages/redundancy_security/MacListPages.h"
#include "pages/redundancy_security/ModuleSecurityMacAging.h"
#include "pages/redundancy_security/PortModePages.h"

using namespace Operator;
using Lab::Ip;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

Ui::TTable& Table(QWidget& page)
{
    return Find<Ui::TTable>(page);
}

Lab::TMacSecurityState& Macs(Lab::TDevice& remote)
{
    return remote.State<Lab::TMacSecurityState>();
}

Lab::TIpGuardState& Guard(Lab::TDevice& remote)
{
    return remote.State<Lab::TIpGuardState>();
}

QString Offered(QWidget& page)
{
    QStringList captions;
    for (const QPushButton* button : page.findChildren<QPushButton*>())
        if (button->isEnabled())
            captions << button->text().remove('&');
    return captions.join(' ');
}

auto FirstRowIs(const QString& text)
{
    return [text](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(0), text); };
}

auto RemoveFirstRow(const char* button)
{
    return [button](QWidget& page) {
        ClickRow(Table(page), 0);
        EXPECT_EQ(Offered(page), button);
        Click(page, button);
    };
}

auto OnlyRowIs(const QString& text)
{
    return [text](QWidget& page, Lab::TDevice&) { EXPECT_THAT(RowTexts(Table(page)), ElementsAre(text)); };
}

const TPageCase Cases[] = {
    {.Class = "TModuleSecurityPort",
     .Create = MakePage<TModuleSecurityPort>,
     .ExpectShown = FirstRowIs(WithIsolates("{Port.02}|02:48:53:00:10:11")),
     .Change = RemoveFirstRow("Delete"),
     .ExpectChanged = OnlyRowIs(WithIsolates("{Port.03}|02:48:53:00:10:12"))},
    {.Class = "TModuleSecurityMac2Static",
     .Create = MakePage<TModuleSecurityMac2Static>,
     .ExpectShown = FirstRowIs(WithIsolates("1|02:48:53:00:10:41|{Port.02}|10")),
     .Change = RemoveFirstRow("Remove"),
     .ExpectChanged = OnlyRowIs(WithIsolates("1|02:48:53:00:10:42|{Port.03}|20"))},
    {.Class = "TModuleSecurityMac2Filter",
     .Create = MakePage<TModuleSecurityMac2Filter>,
     .ExpectShown = FirstRowIs("1|02:48:53:00:10:31|10"),
     .Change = RemoveFirstRow("Remove"),
     .ExpectChanged = OnlyRowIs("1|02:48:53:00:10:32|20")},
    {.Class = "TModuleSecurityMac",
     .Create = MakePage<TModuleSecurityMac>,
     .ExpectShown = FirstRowIs("02:48:53:00:10:21"),
     .Change = RemoveFirstRow("Delete"),
     .ExpectChanged = OnlyRowIs("02:48:53:00:10:22")},
    {.Class = "TModuleSecurityMacAging",
     .Create = MakePage<TModuleSecurityMacAging>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "MAC Address Table Aging Time"), "300"); },
     .Change =
         [](QWidget& page) {
             Type(page, "MAC Address Table Aging Time", "-37");
             SetChecked(page, "Auto Flush MAC Address Table When Ports Link Down", false);
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Macs(remote).AgingTime, 37);
             EXPECT_FALSE(Macs(remote).AutoFlush);
         }},
    {.Class = "TModuleIPGuardPortCofig",
     .Create = MakePage<TModuleIPGuardPortCofig>,
     .Model = {.PortNum = 3},
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPortLayout>().Placeholders = {0}; },
     .ExpectShown = FirstRowIs("Port.01|Security"),
     .Change =
         [](QWidget& page) {
             ClickHeader(Table(page), "Mode");
             ClickHeader(Table(page), "Mode");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&,
                         Lab::TDevice& remote) { EXPECT_THAT(Guard(remote).PortModes, ElementsAre(0, 1, 1)); }},
    {.Class = "TModuleIPGuardAllowList",
     .Create = MakePage<TModuleIPGuardAllowList>,
     .ExpectShown = FirstRowIs("10.20.3.1|02:48:53:00:10:51|Port.02|Active"),
     .Change = RemoveFirstRow("Delete"),
     .ExpectChanged = OnlyRowIs("10.20.3.2|02:48:53:00:10:52|Port.02|Supend")},
    {.Class = "TModuleIPGuardSuperIPList",
     .Create = MakePage<TModuleIPGuardSuperIPList>,
     .Prepare = [](Lab::TDevice& remote) { Guard(remote).SuperIps = {0, Ip(10, 0, 0, 1)}; },
     .ExpectShown = FirstRowIs("10.0.0.1"),
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 0);
             EXPECT_EQ(Offered(page), "Add Delete");
             Click(page, "Delete");
             Type(page, "IP Address", "127.0.0.5");
             EXPECT_EQ(Offered(page), "");
             Type(page, "IP Address", "10.0.0.2");
             Click(page, "Add");
         },
     .ExpectChanged = OnlyRowIs("10.0.0.2")},
    {.Class = "TModuleIPGuardMonitorList",
     .Create = MakePage<TModuleIPGuardMonitorList>,
     .Prepare = [](Lab::TDevice& remote) { Guard(remote).Seen[1] = {Ip(10, 0, 0, 2), {}, 99, 0xFFFFFFFF}; },
     .ExpectShown = FirstRowIs(WithIsolates("|10.20.3.21|02:48:53:00:10:61|{Port.03}|20231114 22:13")),
     .Change =
         [](QWidget& page) {
             ToggleRow(Table(page), 0);
             Click(page, "Add");
         },
     .ExpectChanged = OnlyRowIs(WithIsolates("|10.0.0.2|00:00:00:00:00:00|{100}|21060207 06:28"))},
};

using HostListPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(HostLists, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(HostListPages, EntriesKeepTheirPortWhenTheConfigurationOmitsAnEarlierOne)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.State<Lab::TPortLayout>().Unlisted = {1};

    QWidget& statics = Host.Open<TModuleSecurityMac2Static>();
    Choose(statics, "Port", "Port.06");
    Type(statics, "MAC Address", "0a0b0c0d0e0f");
    Host.Click("Add");
    EXPECT_THAT(RowTexts(Table(statics)), ElementsAre(WithIsolates("1|02:48:53:00:10:42|{Port.03}|20"),
                                                      WithIsolates("2|0A:0B:0C:0D:0E:0F|{Port.06}|1")));

    QWidget& admitted = Host.Open<TModuleSecurityPort>();
    Choose(admitted, "Port No.", "Port.06");
    Type(admitted, "MAC Address", "0a0b0c0d0e0f");
    Host.Click("Add");
    EXPECT_EQ(RowTexts(Table(admitted)).at(2), WithIsolates("{Port.06}|0A:0B:0C:0D:0E:0F"));
    ClickRow(Table(admitted), 2);
    EXPECT_EQ(TextOf(admitted, "Port No."), "Port.06");
    EXPECT_EQ(Offered(admitted), "Delete");
    ClickRow(Table(admitted), 0); // on the omitted port
    EXPECT_EQ(Offered(admitted), "Delete");
}

TEST_F(HostListPages, AFilterIsKnownByAddressAndVlanAndARefillRestoresTheDevicesOrder)
{
    Host.ConnectSelected();
    QWidget& page = Host.Open<TModuleSecurityMac2Filter>();
    Type(page, "MAC Address", "02:48:53:00:10:32");
    EXPECT_EQ(Offered(page), "");
    Type(page, "MAC Address", "024853001032");
    Type(page, "VID", "20");
    EXPECT_EQ(Offered(page), "Remove");
    Type(page, "VID", "5");
    EXPECT_EQ(Offered(page), "Add");

    ClickHeader(Table(page), "VLAN ID");
    Host.Click("Add");
    EXPECT_THAT(ColumnTexts(Table(page), 2), ElementsAre("10", "20", "5"));
    ClickHeader(Table(page), "VLAN ID");
    EXPECT_THAT(ColumnTexts(Table(page), 2), ElementsAre("5", "10", "20"));
}

TEST_F(HostListPages, EachColumnKeepsItsOwnSortDirection)
{
    Host.ConnectSelected();
    for (const auto create : {MakePage<TModuleSecurityPort>, MakePage<TModuleIPGuardAllowList>})
    {
        Ui::TTable& list = Table(*Host.Open(create()).GetControl());
        ClickHeader(list, "MAC Address");
        ClickHeader(list, Headers(list).front());
        ClickHeader(list, "MAC Address");
        EXPECT_GT(ColumnTexts(list, 1).at(0), ColumnTexts(list, 1).at(1));
    }
}

TEST_F(HostListPages, ABannedAddressGoesToEverySelectedDevice)
{
    Host.ConnectSelected();
    auto [second, remote] = Host.ConnectSelected();
    Type(Host.Open<TModuleSecurityMac>(), "MAC Address", "0A0B0C0D0E0F");
    Host.Click("Add");
    EXPECT_THAT(Macs(remote).Blacklist.at(2), ElementsAre(10, 11, 12, 13, 14, 15));
}

TEST_F(HostListPages, OnlyACompleteHostIsAllowedAndAListedOneIsUpdatedByItsStatus)
{
    auto [device, remote] = Host.ConnectSelected();
    QWidget& page = Host.Open<TModuleIPGuardAllowList>();
    Type(page, "MAC Address", "0A0B0C0D0E0F");
    Choose(page, "Status", "Supend");
    EXPECT_EQ(Offered(page), "");
    Type(page, "IP Address", "10.20.3.1");
    EXPECT_EQ(Offered(page), "Delete");
    Type(page, "IP Address", "10.20.3.9");
    EXPECT_EQ(Offered(page), "Add");
    Type(page, "MAC Address", "0A0B0C0D0E0");
    EXPECT_EQ(Offered(page), "");

    ClickRow(Table(page), 0);
    Choose(page, "Status", "Supend");
    Host.Click("Add");
    EXPECT_EQ(RowTexts(Table(page)).at(0), "10.20.3.1|02:48:53:00:10:51|Port.02|Supend");

    remote.Faults.Status[0x821] = 9;
    Host.Reenter();
    Host.Settle();
    Type(page, "IP Address", "10.20.3.9");
    Type(page, "MAC Address", "0A0B0C0D0E0F");
    EXPECT_EQ(Offered(page), ""); // there is no port to choose
}

TEST_F(HostListPages, ASeenHostIsAllowedOnTheCurrentDeviceOnlyButAllListsAreCleared)
{
    auto [current, first] = Host.ConnectSelected();
    auto [other, second] = Host.ConnectSelected();
    Guard(first).Seen = {{}, {.Ip = Ip(10, 0, 0, 1)}, {.Ip = Ip(10, 0, 0, 2)}};
    QWidget& page = Host.Open<TModuleIPGuardMonitorList>();
    ToggleRow(Table(page), 1);
    Host.Click("Add");
    EXPECT_EQ(Guard(first).Allowed.at(2).Ip, Ip(10, 0, 0, 2));
    EXPECT_THAT(Guard(second).Allowed, SizeIs(2));
    // The press is the operator's, so a long backlog does not hold it back.
    const auto add = std::ranges::find(Host.Sent, 0x828, &TSentPacket::Command);
    ASSERT_NE(add, Host.Sent.end());
    EXPECT_EQ(add->Asker, Intp::TAsker::Operator);

    Host.Click("Clear");
    EXPECT_THAT(Guard(first).Seen, IsEmpty());
    EXPECT_THAT(Guard(second).Seen, IsEmpty());
}

TEST_F(HostListPages, SeenHostsBeyondTheRequestsReachHaveNoCheckBox)
{
    auto [device, remote] = Host.ConnectSelected();
    Guard(remote).Seen.assign(257, {.Ip = Ip(10, 0, 0, 1)});
    QWidget& page = Host.Open<TModuleIPGuardMonitorList>();
    EXPECT_TRUE(Table(page).Cell(255, 0).Checked);
    EXPECT_FALSE(Table(page).Cell(256, 0).Checked);
    Host.Click("Add");
    EXPECT_THAT(Host.Payloads(0x828), ElementsAre(TByteVector(256)));
}
