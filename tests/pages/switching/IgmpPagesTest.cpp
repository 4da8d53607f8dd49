#include "harness/EveryPage.h"
#include "lab/commands/Multicast.h"
#include "lab/commands/Ports.h"
#include "pages/switching/ModuleIgmp.h"
#include "pages/switching/ModuleIgmpTable.h"
#include "pages/switching/ModuleMVR.h"

#include <QTest>

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

QAbstractItemView& Table(QWidget& page)
{
    return Find<QAbstractItemView>(page);
}

Lab::TMulticastState& Multicast(Lab::TDevice& remote)
{
    return remote.State<Lab::TMulticastState>();
}

void ExpectSampleGroups(QWidget& page)
{
    EXPECT_THAT(RowTexts(Table(page)), ElementsAre("1|239.1.1.1|10|1, 3", "2|239.192.0.7|20|2, 6"));
}

const TPageCase Cases[] = {
    {.Class = "TModuleIgmp2",
     .Create = MakePage<TModuleIgmp2>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(TextOf(page, "Last Member Query Count"), "2");
             EXPECT_EQ(TextOf(page, "Last Member Query Interval"), "10");
         },
     .Change =
         [](QWidget& page) {
             Choose(page, "Query Mode", "Auto");
             Choose(page, "Last Member Query Count", "1");
             Type(page, "Last Member Query Interval", "255");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) { EXPECT_THAT(Multicast(remote).Snooping2, ElementsAre(1, 2, 255, 1)); }},
    {.Class = "TModuleIgmp3",
     .Create = MakePage<TModuleIgmp3>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Snooping"), "Enable V2"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Snooping", "Enable V3");
             Choose(page, "Query Mode", "Enable");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&,
                         Lab::TDevice& remote) { EXPECT_THAT(Multicast(remote).Snooping, ElementsAre(2, 1, 125)); }},
    {.Class = "TModuleIgmpTable", .Create = MakePage<TModuleIgmpTable>, .ExpectShown = ExpectSampleGroups},
    {.Class = "TModuleIgmp2Table", .Create = MakePage<TModuleIgmp2Table>, .ExpectShown = ExpectSampleGroups},
    {.Class = "TModuleMVR",
     .Create = MakePage<TModuleMVR>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(1), "Port.02|Receiver|Enable"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "MVR Mode", "Disable");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_FALSE(Multicast(remote).Mvr); }},
};

using IgmpPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Igmp, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(IgmpPages, AnIntervalThatIsNoByteIsRefused)
{
    Host.ConnectSelected();
    const auto expectRefusals = [&](QWidget& page, const QString& field) {
        Host.TakeCommands();
        for (const char* text : {"300", "-1", "12x", ""})
        {
            Type(page, field, text);
            Host.Apply();
            EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Query interval must be a number from 0 to 255.")) << text;
        }
        EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    };
    expectRefusals(Host.Open<TModuleIgmp2>(), "Last Member Query Interval");
    expectRefusals(Host.Open<TModuleIgmp3>(), "Query Interval");
}

TEST_F(IgmpPages, AFailedReadLeavesNothingOfThePreviousSwitch)
{
    auto [first, firstRemote] = Host.ConnectSelected();
    auto [second, secondRemote] = Host.Connect();
    secondRemote.Faults.Status[0x600] = 9;
    Host.Open<TModuleIgmp3>();
    Host.Select({&second, &first});
    Host.Apply();
    EXPECT_THAT(Multicast(firstRemote).Snooping, ElementsAre(0, 0, 60));
    EXPECT_THAT(Multicast(secondRemote).Snooping, ElementsAre(0, 0, 60));
}

TEST_F(IgmpPages, ATableOfTwoRepliesShowsWholeAndSortsByAddress)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.State<Lab::TPortLayout>().Placeholders = {2};
    Multicast(remote).Groups.clear();
    for (int last = 67; last > 0; --last)
        Multicast(remote).Groups.push_back({0x8000000D, Lab::Ip(239, 0, 0, last), 5});
    QWidget& page = Host.Open<TModuleIgmpTable>();
    ClickHeader(Table(page), "IP Address");

    const QStringList rows = RowTexts(Table(page));
    ASSERT_EQ(rows.size(), 67);
    EXPECT_EQ(rows.at(1), "66|239.0.0.2|5|1, 3");
    EXPECT_EQ(rows.last(), "1|239.0.0.67|5|1, 3");
}

TEST_F(IgmpPages, MvrGoesToBothSwitchesWithOnlyWhatWasEditedChanged)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 4});
    Host.ConnectSelected({.PortNum = 4});
    remote.State<Lab::TPortLayout>().Placeholders = {1};
    Multicast(remote).MvrPorts[3].Type = 7; // a type without a name goes back as it came
    QWidget& page = Host.Open<TModuleMVR>();
    ClickHeader(Table(page), "Type");
    ClickRow(Table(page), "Port.02");
    Choose(page, "Immediate Leave", "Enable");
    QSpinBox& vlan = Find<QSpinBox>(page, "MVR VLAN");
    QTest::keyClicks(&vlan, "7");
    QTest::keyClick(&vlan, Qt::Key_Up);
    Host.Apply();

    const TByteVector expected = Hex("01 0065 0200 0000 0101 0700");
    EXPECT_THAT(Host.Payloads(0x607), ElementsAre(expected, expected));
}
