#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Vlan.h"
#include "pages/switching/ModuleVlan.h"
#include "pages/switching/ModuleVlan8021qPort.h"
#include "pages/switching/ModuleVlanPortBased.h"
#include "pages/switching/ModuleVlanTable.h"
#include "pages/switching/VlanPorts.h"

#include <numeric>

using namespace Operator;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr int SecondGeneration = 0x10;

QAbstractItemView& Table(QWidget& page)
{
    return Find<QAbstractItemView>(page);
}

Lab::TVlanState& Vlans(Lab::TDevice& remote)
{
    return remote.State<Lab::TVlanState>();
}

void UsePortBased(Lab::TDevice& remote)
{
    Vlans(remote).Mode = 1;
}

template <class TVid = int>
std::vector<TVid> VidsFrom(int first, int count)
{
    std::vector<TVid> vids(count);
    std::iota(vids.begin(), vids.end(), first);
    return vids;
}

const TPageCase Cases[] = {
    {.Class = "TModuleVlan",
     .Create = MakePage<TModuleVlan>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Operation Mode"), "802.1Q"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Operation Mode", "Port Based");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Vlans(remote).Mode, 1); }},
    {.Class = "TModuleVlan8021q",
     .Create = MakePage<TModuleVlan8021q>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Management VLAN ID"), "10"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "GVRP Mode", "Enable");
             Type(page, "Management VLAN ID", "4094");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_TRUE(Vlans(remote).Gvrp);
             EXPECT_EQ(Vlans(remote).ManagementVid, 4094);
         }},
    {.Class = "TModuleVlan8021qPort",
     .Create = MakePage<TModuleVlan8021qPort>,
     .Prepare = [](Lab::TDevice& remote) { Vlans(remote).Ports[2].LinkType = 2; }, // hybrid, but without tagged VLANs
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)).first(4),
                         ElementsAre(WithIsolates("{Port.01}|802.1Q|1|10,20"), WithIsolates("{Port.02}|Access|10|"),
                                     WithIsolates("{Port.03}|Access|20|"), WithIsolates("{Port.04}|Hybrid|10|20")));
         },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 1);
             Choose(page, "Link Type", "802.1Q");
             EXPECT_FALSE(IsEnabled(page, "Untagged VID"));
             Type(page, "Tagged VID", "30 20,30");
             Click(page, "Apply");
             EXPECT_FALSE(IsEnabled(page, "Apply"));
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_THAT(Vlans(remote).Ports[1].Tagged, ElementsAre(30, 20, 30));
             EXPECT_EQ(RowTexts(Table(page)).at(1), WithIsolates("{Port.02}|802.1Q|1|20,30"));
             EXPECT_TRUE(IsEnabled(page, "Apply"));
         }},
    {.Class = "TModuleVlan8021qPort2",
     .Create = MakePage<TModuleVlan8021qPort2>,
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(0), WithIsolates("{Port.01}|1QTrunk|1|10,20")); },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 3);
             Choose(page, "Link Type", "Hybird(QiniQ)");
             Type(page, "Untagged VID", "77");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Vlans(remote).Ports[3].LinkType, 3);
             EXPECT_EQ(RowTexts(Table(page)).at(3), WithIsolates("{Port.04}|Hybird(QiniQ)|77|20"));
         }},
    {.Class = "TModuleVlanPortBased",
     .Create = MakePage<TModuleVlanPortBased>,
     .Prepare = UsePortBased,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(1), WithIsolates("2|{Cameras}|20|{Port.01}, {Port.05}, {Port.06}"));
         },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 0);
             Type(page, "VLAN ID", "20"); // counts, whichever row is selected
             Click(page, "Delete");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Vlans(remote).Groups.size(), 1);
             EXPECT_THAT(ColumnTexts(Table(page), 1), ElementsAre(WithIsolates("{Control}")));
         }},
    {.Class = "TModuleVlanTable",
     .Create = MakePage<TModuleVlanTable>,
     .Prepare = UsePortBased,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(1), WithIsolates("2|20|{Port.01}, {Port.05}, {Port.06}|"));
         }},
    {.Class = "TModuleVlanTable2",
     .Create = MakePage<TModuleVlanTable2>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(2), WithIsolates("3|20|{Port.03}|{Port.01}, {Port.04}"));
         }},
};

using VlanPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Vlan, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST(VlanPorts, AVidListIsWholeNumbersBetweenSeparators)
{
    for (const char* text : {"2,3,4", "2 3 4", ",2,,+3,\t004 "})
        EXPECT_EQ(ParseVidList(text), std::vector({2, 3, 4})) << text;
    EXPECT_EQ(ParseVidList(" ,"), std::vector<int>());
    for (const char* text : {"0", "4095", "-1", "65537", "4294967298", "abc", "2-5", "12x", "+", "++2", "+-2", "2;3"})
        EXPECT_EQ(ParseVidList(text), std::nullopt) << text;
}

TEST(VlanPorts, ARequestEndsBeforeThePortThatWouldBringItTo700Values)
{
    const auto portsPerRequest = [](std::initializer_list<int> valueCounts) {
        std::vector<Intp::TVlanPortSettings> ports;
        for (const int count : valueCounts)
            ports.push_back({.TaggedVids = VidsFrom(1, count - 3)});
        const auto requests = CollectPortVlans(ports).value();
        std::vector<size_t> sizes;
        for (const Intp::TVlanPortsRequest& request : requests)
            sizes.push_back(request.Ports.size());
        return sizes;
    };
    EXPECT_THAT(portsPerRequest({}), IsEmpty());
    EXPECT_THAT(portsPerRequest({696, 3}), ElementsAre(2));
    EXPECT_THAT(portsPerRequest({697, 3, 3}), ElementsAre(1, 2));
    EXPECT_THAT(portsPerRequest({730, 3}), ElementsAre(1, 1));
}

TEST_F(VlanPages, WithVlansOffOnlyTheModeCanBeChanged)
{
    auto [device, remote] = Host.ConnectSelected();
    Vlans(remote).Mode = 0;
    EXPECT_THAT(RowTexts(Table(Host.Open<TModuleVlanTable>())), IsEmpty());
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("VLAN Not Enabled!"));

    Host.TakeCommands();
    EXPECT_FALSE(Host.Open<TModuleVlan8021qPort>().isEnabled());
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x200, 0x201, 0x400, 0x408));
    EXPECT_FALSE(Host.Open<TModuleVlanPortBased>().isEnabled());
    QWidget& settings = Host.Open<TModuleVlan8021q>();
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_EQ(TextOf(settings, "Management VLAN ID"), "0");
    EXPECT_THAT(Desktop.TakeTexts(), IsEmpty());
}

TEST_F(VlanPages, AnUnreadableModeDisablesOnlyThePortPage)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.Faults.Status[0x400] = 9;
    EXPECT_FALSE(Host.Open<TModuleVlan8021qPort2>().isEnabled());
    EXPECT_TRUE(Host.Open<TModuleVlan8021q>().isEnabled());
    EXPECT_TRUE(Host.Open<TModuleVlanPortBased>().isEnabled());
    EXPECT_THAT(Desktop.TakeTexts(), Contains("Retrieve vlan port info failed!"));
}

TEST_F(VlanPages, ALargeTableGoesOutInTwoRequestsAndComesBackAsTyped)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 4});
    auto [other, otherRemote] = Host.ConnectSelected({.PortNum = 4});
    const QString tagged = QString::fromStdString(VidListText(VidsFrom(100, 200)));
    QWidget& page = Host.Open<TModuleVlan8021qPort>();
    ClickHeader(Table(page), "Link Type");
    for (int row = 0; row < 4; ++row)
    {
        ClickRow(Table(page), row);
        Type(page, "Tagged VID", tagged);
    }
    const QStringList typed = RowTexts(Table(page));
    Host.Apply();

    EXPECT_EQ(remote.Count(0x409), 2);
    EXPECT_EQ(Vlans(otherRemote).Ports[3].Tagged, VidsFrom<uint16_t>(100, 200));
    EXPECT_EQ(RowTexts(Table(page)), typed);
    EXPECT_EQ(typed.at(3), WithIsolates("{Port.04}|Hybrid|10|") + tagged);

    const QStringList vlans = RowTexts(Table(Host.Open<TModuleVlanTable>()));
    ASSERT_EQ(vlans.size(), 203);
    EXPECT_EQ(vlans.last(), WithIsolates("203|299||{Port.01}, {Port.02}, {Port.03}, {Port.04}"));
}

TEST_F(VlanPages, TaggedVidsThatCannotBeSentAreRefused)
{
    auto [device, remote] = Host.ConnectSelected();
    Vlans(remote).Ports[3].Tagged = VidsFrom<uint16_t>(100, 728);
    QWidget& page = Host.Open<TModuleVlan8021qPort>();
    Host.Apply();
    ClickRow(Table(page), 0);
    Type(page, "Tagged VID", "2-5");
    Host.Apply();

    // Refused input is told in a plain box, on every page.
    for (const Ui::TMessage& shown : Desktop.Messages)
        EXPECT_EQ(shown.Kind, Ui::TMessage::TKind::Information);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Too many tagged VIDs on one port!", "Wrong tagged VIDs format!"));
    EXPECT_EQ(remote.Count(0x409), 0);
    EXPECT_TRUE(IsEnabled(page, "Apply"));
}

TEST_F(VlanPages, ApplyWaitsUntilEveryTaggingPortHasAVlan)
{
    Host.ConnectSelected({.PortNum = 2});
    QWidget& page = Host.Open<TModuleVlan8021qPort>();
    ClickRow(Table(page), 1);
    Choose(page, "Link Type", "Hybrid");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Choose(page, "Link Type", "Access");
    EXPECT_TRUE(IsEnabled(page, "Apply"));

    ClickHeader(Table(page), "Link Type");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    ClickHeader(Table(page), "Link Type");
    EXPECT_THAT(RowTexts(Table(page)),
                ElementsAre(WithIsolates("{Port.01}|Access|1|"), WithIsolates("{Port.02}|Access|10|")));
    EXPECT_TRUE(IsEnabled(page, "Apply"));
}

TEST_F(VlanPages, BothGenerationsNameTheSamePortsBehindAPlaceholder)
{
    for (const int type : {0, SecondGeneration})
    {
        auto [device, remote] = Host.Connect({.PortNum = 4, .Type = type});
        remote.State<Lab::TPortLayout>().Placeholders = {1};
        Host.Select({&device});
        EXPECT_EQ(RowTexts(Table(Host.Open<TModuleVlanTable2>())).at(2),
                  WithIsolates("3|20|{Port.03}|{Port.01}, {Port.04}"))
            << type;

        QWidget& page = Host.Open<TModuleVlan8021qPort2>();
        EXPECT_EQ(ColumnTexts(Table(page), 1).at(0), type ? "Trunk Link" : "1QTrunk");
        Host.TakeCommands();
        Host.Apply();
        EXPECT_THAT(Host.Payloads(0x409),
                    ElementsAre(Hex("0001 0001 000A 0014 0000  0200 0014 0000  0302 000A 0014 0000")));
    }
}

TEST_F(VlanPages, PortsBeyondTheMasksAreLeftAlone)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 34});
    Vlans(remote).Ports[33] = {1, 1, {50}};
    Host.Open<TModuleVlan8021qPort>();
    Host.Apply();
    EXPECT_EQ(remote.Count(0x409), 1);
    EXPECT_THAT(Vlans(remote).Ports[33].Tagged, ElementsAre(50));
}

TEST_F(VlanPages, AGroupKeepsItsMembersFromAddToDelete)
{
    auto [device, remote] = Host.ConnectSelected();
    UsePortBased(remote);
    remote.State<Lab::TPortLayout>().Unlisted = {0}; // so that entries and port numbers differ
    remote.State<Lab::TPortLayout>().Placeholders = {2};
    QWidget& page = Host.Open<TModuleVlanPortBased>();
    Type(page, "Group Name", "Robots");
    Type(page, "VLAN ID", "30");
    EXPECT_FALSE(IsEnabled(page, "Add"));
    SetChecked(page, "Port.02");
    SetChecked(page, "Port.04");
    EXPECT_FALSE(IsEnabled(page, "Edit"));
    Host.Click("Add");
    EXPECT_EQ(Vlans(remote).Groups.at(2).Ports, 0b101);

    ClickHeader(Table(page), "VLAN ID");
    ClickHeader(Table(page), "VLAN ID");
    ClickRow(Table(page), 0);
    Type(page, "Group Name", "Welding robots 2 and 3");
    EXPECT_FALSE(IsEnabled(page, "Add"));
    Host.Click("Edit");
    EXPECT_EQ(Vlans(remote).Groups.at(2).Ports, 0b101);
    EXPECT_EQ(RowTexts(Table(page)).at(0), WithIsolates("3|{Welding robots 2}|30|{Port.02}, {Port.04}"));

    EXPECT_FALSE(IsEnabled(page, "Delete"));
    ClickRow(Table(page), 0);
    Host.Click("Delete");
    EXPECT_THAT(ColumnTexts(Table(page), 1), ElementsAre(WithIsolates("{Cameras}"), WithIsolates("{Control}")));
    EXPECT_THAT(Desktop.TakeTexts(), IsEmpty());
}
