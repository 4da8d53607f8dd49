#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Trunks.h"
#include "pages/switching/ModulePortStatus.h"
#include "pages/switching/ModulePortTrunk2.h"
#include "pages/switching/ModulePortTrunk3.h"

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

QAbstractItemView& Table(QWidget& page)
{
    return Find<QAbstractItemView>(page, "Groups");
}

QStringList Texts(QWidget& page)
{
    return RowTexts(Find<QTableView>(page));
}

Lab::TTrunkState& Trunks(Lab::TDevice& remote)
{
    return remote.State<Lab::TTrunkState>();
}

void Extend(Lab::TDevice& remote)
{
    Trunks(remote).Extended = true;
}

void Tick(QWidget& page, int group, const char* port)
{
    Click(Find(page, QString("Trunk.0%1 Member Ports").arg(group)), port);
}

// The lab's switch has ports 3 and 4 in a static group, and ports 5 (active) and 6 in an LACP group.
const TPageCase Cases[] = {
    {.Class = "TModulePortTrunk3",
     .Create = MakePage<TModulePortTrunk3>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(Texts(page).at(1), "Trunk.02|802.3ad LACP|5, 6|2"); },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 0); // static with two work ports, which selecting must not question
             ClickRow(Table(page), 1);
             Click(page, "Port.08");
             Type(page, "Workports", "3");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice&) {
             EXPECT_EQ(Texts(page).mid(0, 2).join('\n'), "Trunk.01|Static|3, 4|2\nTrunk.02|802.3ad LACP|5, 6, 8|3");
         }},
    {.Class = "TModulePortTrunk3Status",
     .Create = MakePage<TModulePortTrunk3Status>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(Texts(page).at(0), "Trunk.01|Static|3, 4"); }},
    {.Class = "TModulePortTrunk2",
     .Create = MakePage<TModulePortTrunk2>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Extend(remote);
             remote.State<Lab::TPortLayout>().Placeholders = {0};
         },
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Trunk.02 LACP"), "Enable"); },
     .Change =
         [](QWidget& page) {
             Tick(page, 2, "Port.02"); // the device's port 3, taken out of the static group
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const auto& groups = Trunks(remote).Groups;
             EXPECT_EQ(std::tuple(groups[0].Members, groups[0].WorkPorts, groups[1].Members, groups[1].WorkPorts),
                       std::tuple(0x08u, 1, 0x34u, 3));
             EXPECT_EQ(Trunks(remote).Activity.Members, 0x34u);
         }},
    {.Class = "TModulePortTrunkActivity",
     .Create = MakePage<TModulePortTrunkActivity>,
     .Prepare = Extend,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(Texts(page).mid(3, 3), ElementsAre("Port.04|N/A", "Port.05|Active", "Port.06|Passive"));
         },
     .Change =
         [](QWidget& page) {
             ToggleRow(Find<QTableView>(page), 4, 1);
             ToggleRow(Find<QTableView>(page), 5, 1);
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(std::pair(Trunks(remote).Activity.Members, Trunks(remote).Groups[0].Members),
                       std::pair(0x20u, 0x0Cu));
         }},
    {.Class = "TModulePortTrunkStatus2",
     .Create = MakePage<TModulePortTrunkStatus2>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Extend(remote);
             Trunks(remote).Groups[1].WorkPorts = 1;
             remote.State<Lab::TPortLayout>().Placeholders = {0};
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(ColumnTexts(Find<QTableView>(page), 3),
                         ElementsAre("2, 3", "4-513-1-selected, 5-513-1-standby", "13-258-128, 14-258-128"));
         }},
    {.Class = "TModulePortStatus2",
     .Create = MakePage<TModulePortStatus2>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Extend(remote);
             remote.State<Lab::TPortLayout>().Unlisted = {2, 3, 4, 5};
             remote.State<Lab::TPortLayout>().ListedTrunks = 1; // so the second group has no entry
             remote.State<Lab::TPortState>().Ports[8].Security = true;
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(ColumnTexts(Find<QTableView>(page), 1).mid(1, 4),
                         ElementsAre("N/A", "Trunk. 1", "Trunk. 1", "Trunk. 2"));
             EXPECT_EQ(ColumnTexts(Find<QTableView>(page), 7).join(' '), "off off on on off off off off");
         }},
};

using TrunkPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Trunks, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(TrunkPages, ANewLacpGroupShowsOnEveryPage)
{
    auto [device, remote] = Host.ConnectSelected();
    Extend(remote);
    QWidget& groups = Host.Open<TModulePortTrunk2>();
    Choose(groups, "Trunk.03 LACP", "Enable");
    Tick(groups, 3, "Port.04");
    Tick(groups, 3, "Port.07");
    Host.Apply();

    QWidget& activity = Host.Open<TModulePortTrunkActivity>();
    ToggleRow(Find<QTableView>(activity), 6, 1);
    Host.Apply();
    EXPECT_THAT(Texts(activity), testing::IsSupersetOf({"Port.03|N/A", "Port.04|Active", "Port.07|Passive"}));

    const QStringList aggregators = Texts(Host.Open<TModulePortTrunkStatus2>());
    EXPECT_EQ(aggregators.at(0), "Static Trunking Group1|||3");
    EXPECT_THAT(aggregators.at(3).toStdString(), testing::MatchesRegex("LACP Group3-Actor.*[|]4-.*, 7-.*"));
    EXPECT_THAT(ColumnTexts(Find<QTableView>(Host.Open<TModulePortStatus2>()), 1).mid(2, 5),
                ElementsAre("Trunk. 1", "Trunk. 3", "Trunk. 2", "Trunk. 2", "Trunk. 3"));
}

TEST_F(TrunkPages, GroupsThatBreakTheRulesAreRefused)
{
    auto [device, remote] = Host.ConnectSelected({.TrunkMemberNum = 2});
    Extend(remote);
    QWidget& page = Host.Open<TModulePortTrunk2>();
    Host.TakeCommands();
    Tick(page, 2, "Port.03");
    EXPECT_FALSE(IsChecked(Find(page, "Trunk.02 Member Ports"), "Port.03"));
    EXPECT_TRUE(IsChecked(Find(page, "Trunk.02 Member Ports"), "Port.06"));
    EXPECT_TRUE(IsChecked(Find(page, "Trunk.01 Member Ports"), "Port.03"));
    for (const auto& [field, count] :
         {std::pair("Trunk.02 Work Ports", "0"), {"Trunk.02 Work Ports", "3"}, {"Trunk.01 Work Ports", "1"}})
    {
        Type(page, field, count);
        Host.Apply();
    }
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("port number must be <=2", "work ports should be at last one port",
                            "work ports should be smaller than Group ports",
                            "work ports must be the same as group ports in Static Trunking Group"));
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
}

TEST_F(TrunkPages, ARefusedWorkPortCountLeavesTheRow)
{
    Host.ConnectSelected();
    QWidget& page = Host.Open<TModulePortTrunk3>();
    for (const int row : {0, 1})
    {
        ClickRow(Table(page), row);
        Type(page, "Workports", "3");
    }
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("For 802.3ad LACP only", "The number of WorkPort can't large than the number of members."));
    EXPECT_THAT(ColumnTexts(Table(page), 3), ElementsAre("2", "2", "0", "0"));
}

TEST_F(TrunkPages, TheActivityPageSendsNothingForADeviceThatItCouldNotRead)
{
    auto [first, firstRemote] = Host.ConnectSelected();
    auto [second, secondRemote] = Host.Connect();
    Extend(firstRemote);
    secondRemote.Faults.Status[0x206] = 9;
    QWidget& page = Host.Open<TModulePortTrunkActivity>();
    Host.Select({&second});
    EXPECT_THAT(ColumnTexts(Find<QTableView>(page), 1), testing::Each("N/A"));
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Retrieve device info failed!"));
}
