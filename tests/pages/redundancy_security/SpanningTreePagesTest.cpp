#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "lab/commands/SpanningTree.h"
#include "pages/redundancy_security/ModuleMSTPSetting.h"
#include "pages/redundancy_security/ModuleMSTPXstInfo.h"
#include "pages/redundancy_security/ModuleRedundancyRstp.h"
#include "pages/redundancy_security/ModuleRedundancyRstpInfo.h"
#include "pages/redundancy_security/MstpPortPages.h"

#include <QTest>

using namespace Operator;
using Lab::TFunction;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

QAbstractItemView& Table(QWidget& page)
{
    return Find<QAbstractItemView>(page, "Ports");
}

Lab::TSpanningTree& Tree(Lab::TDevice& remote)
{
    return remote.State<Lab::TSpanningTree>();
}

template <TFunction Function>
void Start(Lab::TDevice& remote)
{
    remote.State<Lab::TRedundancy>().Running = Function;
}

void StepUp(QWidget& page, const QString& spinBox)
{
    QTest::keyClick(&Find<QSpinBox>(page, spinBox), Qt::Key_Up);
}

auto Fields(const Lab::TBridge& bridge)
{
    return std::tuple<int, int, int, int>(bridge.Priority, bridge.MaxAge, bridge.HelloTime, bridge.ForwardDelay);
}

auto Fields(const Lab::TTreePort& port)
{
    return std::tuple<int, int, int, bool, bool>(port.PathCost, port.Priority, port.P2p, port.Edge, port.NonStp);
}

const TPageCase Cases[] = {
    {.Class = "TModuleRedundancyRstp",
     .Create = MakePage<TModuleRedundancyRstp>,
     .Prepare = Start<TFunction::Rstp>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(7), "Port.08|200000|128|Auto|True|False"); },
     .Change =
         [](QWidget& page) {
             StepUp(page, "Priority");
             Type(page, "Max Age Time", "40");
             Type(page, "Hello Time", "10");
             Type(page, "Forward Delay Time", "30");
             for (const char* title : {"Path Cost", "Priority", "Admin P2P", "Admin Non STP"})
                 ClickHeader(Table(page), title);
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Fields(Tree(remote).Rstp), std::tuple(36864, 40, 10, 30));
             EXPECT_EQ(Fields(Tree(remote).RstpPorts[5]), std::tuple(200001, 144, 0, true, true));
         }},
    {.Class = "TModuleRedundancyRstpInfo",
     .Create = MakePage<TModuleRedundancyRstpInfo>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Start<TFunction::Rstp>(remote);
             remote.State<Lab::TPortLayout>().Placeholders = {0};
             Tree(remote).RootPort = 2;
             Tree(remote).RstpPorts[2].PathCost = 90000;
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(TextOf(page, "Bridge ID"), "1000024C52000001");
             EXPECT_EQ(TextOf(page, "Root Port"), "Port.03");
             ClickHeader(Table(page), "Path Cost");
             EXPECT_EQ(RowTexts(Table(page)).front(), "Port.02|90000|128|True|True|False|Forwarding|Root");
             ClickHeader(Table(page), "Port");
             ClickHeader(Table(page), "Path Cost");
             EXPECT_EQ(ColumnTexts(Table(page), 0).back(), "Port.02");
         }},
    {.Class = "TModuleMSTPSetting",
     .Create = MakePage<TModuleMSTPSetting>,
     .Prepare = Start<TFunction::Mstp>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(TextOf(page, "Configuration Name"), "PLANT");
             EXPECT_EQ(TextOf(page, "MAC Address"), "024C52000001");
         },
     .Change =
         [](QWidget& page) {
             Choose(page, "Force Version", "RSTP");
             Type(page, "Configuration Name", "Hall 2");
             Type(page, "Revision Level (0-65535)", "65535");
             Type(page, "Max Hops (1-40)", "7");
             StepUp(page, "Priority(0-61440)");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TSpanningTree& tree = Tree(remote);
             EXPECT_EQ(std::tuple(tree.ForceVersion, tree.RegionName, tree.Revision, tree.MaxHops),
                       std::tuple(2, "Hall 2", 65535, 7));
             EXPECT_EQ(Fields(tree.Mstp), std::tuple(36864, 20, 2, 15));
         }},
    {.Class = "TModuleMSTPPort",
     .Create = MakePage<TModuleMSTPPort>,
     .Prepare = Start<TFunction::Mstp>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(0), "Port.01|128|Auto|20000|Auto|True|True|True|False");
         },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 3);
             Type(page, "Path Cost", "55");
             StepUp(page, "Priority");
             Choose(page, "Admin Edge", "False");
             Choose(page, "Admin Non STP", "True");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Fields(Tree(remote).Instances[0].Ports[3]), std::tuple(55, 144, 2, false, true));
         }},
    {.Class = "TModuleMSTPXstInfo",
     .Create = MakePage<TModuleMSTPXstInfo>,
     .Prepare = Start<TFunction::Mstp>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Regional Root Bridge ID"), "1000024C52000001"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Instance", "4");
             Type(page, "VLANs", "30,40-44");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TMstInstance& instance = Tree(remote).Instances[4];
             EXPECT_EQ(std::tuple(instance.Enabled, instance.Priority, instance.Vlans),
                       std::tuple(true, 32768, "30,40-44"));
             EXPECT_EQ(Tree(remote).ShownInstance, 1);
         }},
    {.Class = "TModuleMSTPXstPort",
     .Create = MakePage<TModuleMSTPXstPort>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Start<TFunction::Mstp>(remote);
             Tree(remote).ShownPortInstance = 15;
         },
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(0), "Port.01|128|Auto|20000|Forwarding|RootPort"); },
     .Change =
         [](QWidget& page) {
             ClickHeader(Table(page), "Priority"); // does nothing here
             ClickRow(Table(page), 1);
             StepUp(page, "Priority");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&,
                         Lab::TDevice& remote) { EXPECT_EQ(Tree(remote).Instances[15].Ports[1].Priority, 144); }},
};

using SpanningTreePages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(SpanningTrees, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(SpanningTreePages, TheFirstBrokenBridgeRuleIsNamedAndNothingIsSent)
{
    const std::pair<TBridgeSettings, const char*> cases[] = {
        {{65536, 5, 0, 3}, "Bridge priority out of range"},
        {{100, 5, 0, 3}, "Bridge priority must be multiple of 4096"},
        {{0, 5, 0, 3}, "Bridge max age out of range"},
        {{0, 6, 0, 3}, "Hello time out of range"},
        {{0, 6, 1, 3}, "Bridge forward delay out of range"},
        {{0, 19, 10, 10}, "2*(Forward Delay Time-1) should greater than or queal to Max Age"},
        {{0, 7, 3, 15}, "Max Age should be greater than or equal to 2*(Hello Time + 1)"}};
    for (const auto& [bridge, message] : cases)
    {
        EXPECT_FALSE(bridge.Check());
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(message));
    }
    EXPECT_TRUE((TBridgeSettings{61440, 6, 2, 4}.Check()));

    auto [device, remote] = Host.ConnectSelected();
    Start<TFunction::Mstp>(remote);
    Tree(remote).Rstp.ForwardDelay = Tree(remote).Mstp.ForwardDelay = 10;
    for (const auto create : {MakePage<TModuleRedundancyRstp>, MakePage<TModuleMSTPSetting>})
    {
        Host.Open(create());
        Host.TakeCommands();
        Host.Apply();
        EXPECT_THAT(Host.TakeCommands(), IsEmpty());
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(cases[5].second));
    }
}

TEST_F(SpanningTreePages, APortEditSkipsThePlaceholderAndSwitchesOfAnotherSize)
{
    Lab::TDevice* const alike[] = {&Host.ConnectSelected().Remote, &Host.ConnectSelected().Remote};
    Lab::TDevice& larger = Host.ConnectSelected({.PortNum = 10}).Remote;
    for (Lab::TDevice* remote : alike)
    {
        Start<TFunction::Rstp>(*remote);
        remote->State<Lab::TPortLayout>().Placeholders = {2};
    }
    QWidget& page = Host.Open<TModuleRedundancyRstp>();
    EXPECT_EQ(ColumnTexts(Table(page), 0).back(), "Port.07");
    ClickRow(Table(page), "Port.03");
    Type(page, "Path Cost", "42");
    Host.Apply();

    EXPECT_EQ(Host.Payloads(0x303).size(), 2u);
    for (Lab::TDevice* remote : alike)
    {
        EXPECT_EQ(Fields(Tree(*remote).RstpPorts[2]), std::tuple(0, 0, 0, false, false));
        EXPECT_EQ(Fields(Tree(*remote).RstpPorts[3]), std::tuple(42, 128, 2, true, false));
    }
    EXPECT_EQ(Tree(larger).RstpPorts[3].PathCost, 200000u);
}

TEST_F(SpanningTreePages, PrioritiesKeepToTheirStepsAndNumbersWrap)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 2});
    Start<TFunction::Mstp>(remote);
    Tree(remote).Mstp.Priority = 5000;
    Tree(remote).Instances[0].Ports = {{.PathCost = 200000000, .Priority = 240}, {.Priority = 7}};
    EXPECT_EQ(TextOf(Host.Open<TModuleMSTPSetting>(), "Priority(0-61440)"), "32768");

    QAbstractItemView& table = Table(Host.Open<TModuleMSTPPort>());
    ClickRow(table, 0);
    EXPECT_THAT(ColumnTexts(table, 1), ElementsAre("240", "7"));
    ClickRow(table, 1);
    EXPECT_THAT(ColumnTexts(table, 1), Each("240"));
    ClickHeader(table, "Priority");
    ClickHeader(table, "Path Cost-Admin");
    EXPECT_THAT(RowTexts(table), Each(testing::Truly([](const QString& row) { return row.contains("|0|Auto|"); })));
}

TEST_F(SpanningTreePages, ChoosingAnInstanceRefillsTheRowsAndApplyWritesThatInstance)
{
    auto [device, remote] = Host.ConnectSelected();
    Start<TFunction::Mstp>(remote);
    Tree(remote).Instances[3].Ports[0].Priority = 16;
    QWidget& page = Host.Open<TModuleMSTPXstPort>();
    EXPECT_EQ(TextOf(page, "Instance"), "CIST");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x200, 0x315));

    Choose(page, "Instance", "3");
    Host.Settle();
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x317, 0x315));
    EXPECT_EQ(ColumnTexts(Table(page), 1).front(), "16");
    ClickRow(Table(page), 4);
    Type(page, "Path Cost", "9");
    Host.Apply();
    EXPECT_EQ(Tree(remote).Instances[3].Ports[4].PathCost, 9u);

    Choose(page, "Instance", "CIST");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
}

TEST_F(SpanningTreePages, DefaultsCannotBeAppliedOverThePorts)
{
    auto [device, remote] = Host.ConnectSelected();
    Tree(remote).ShownPortInstance = 3;
    for (const auto& [create, read] :
         {std::pair(&MakePage<TModuleMSTPPort>, 0x310), {MakePage<TModuleMSTPXstPort>, 0x315}})
    {
        Start<TFunction::None>(remote);
        QWidget& page = *Host.Open(create()).GetControl();
        EXPECT_THAT(ColumnTexts(Table(page), 2), Each("200000"));
        EXPECT_FALSE(IsEnabled(page, "Apply") || Table(page).isEnabled());

        Start<TFunction::Mstp>(remote);
        remote.Faults.Status[read] = 9;
        Host.Reenter();
        Host.Settle();
        EXPECT_FALSE(IsEnabled(page, "Apply"));
    }
}

TEST_F(SpanningTreePages, TheRootInformationNeverOutlivesItsRecord)
{
    auto [device, remote] = Host.ConnectSelected();
    QWidget& page = Host.Open<TModuleRedundancyRstpInfo>();
    const auto reread = [&] {
        Host.Reenter();
        Host.Settle();
        return TextOf(page, "Root Port");
    };
    EXPECT_EQ(reread(), "N/A");
    Start<TFunction::Rstp>(remote);
    Tree(remote).RootPathCost = 0;
    EXPECT_EQ(reread(), "Root");
    remote.Faults.Status[0x304] = 9;
    EXPECT_EQ(reread(), "");
    EXPECT_THAT(Rows(Table(page)), IsEmpty());
}
