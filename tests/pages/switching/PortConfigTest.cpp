#include "harness/PageTest.h"
#include "lab/commands/Ports.h"
#include "pages/switching/ModulePortConfig.h"

using namespace std::chrono_literals;
using namespace Operator;
using testing::ElementsAre;

using PortConfigPage = TPageTest;

TEST_F(PortConfigPage, AppliesToTheSwitchesThatFitAndReadsBackTwoSecondsLater)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 4, .TrunkGroupNum = 0});
    auto [small, smallRemote] = Host.ConnectSelected({.PortNum = 2, .TrunkGroupNum = 0});
    remote.State<Lab::TPortLayout>().Placeholders = {1};
    remote.State<Lab::TPortLayout>().Names[0] = "Uplink";
    remote.State<Lab::TPortState>().Ports[2].Security = true;
    QWidget& page = Host.Open<TModulePortConfig>();
    auto& table = Find<QAbstractItemView>(page, "Ports");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x200, 0x200, 0x201, 0x201));
    EXPECT_THAT(ColumnTexts(table, 0),
                ElementsAre(WithIsolates("{Port.03}"), WithIsolates("{Port.04}"), WithIsolates("{Uplink}")));

    ClickRow(table, "Port.04");
    Choose(page, "Speed/Duplex", "100 Half");
    Screenshot(Host.Window(), "TModulePortConfig");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x202), ElementsAre(Hex("00000000 | 0201000101 0301040100 0001000100 0201000101")));
    EXPECT_EQ(smallRemote.Count(0x202), 0);

    remote.State<Lab::TPortState>().Ports[3].SpeedDuplex = 5;
    Host.Advance(1999ms);
    EXPECT_EQ(ColumnTexts(table, 2).at(1), "100 Half");
    Host.Advance(1ms);
    EXPECT_EQ(ColumnTexts(table, 2).at(1), "10 Full");
}

TEST_F(PortConfigPage, OffersWhatTheModelHasAndNothingAfterAFailedRead)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 6, .Type = 4});
    QWidget& page = Host.Open<TModulePortConfig>();
    EXPECT_FALSE(Shows(page, "Security"));
    EXPECT_THAT(ItemsOf(page, "Flow Control"), ElementsAre("Disable", "Enable"));

    remote.Faults.Status[0x201] = 9;
    Host.Select({&device});
    EXPECT_TRUE(Rows(Find<QAbstractItemView>(page, "Ports")).empty());
    EXPECT_FALSE(IsEnabled(page, "Apply"));
}
