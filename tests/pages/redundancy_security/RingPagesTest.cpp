#include "pages/redundancy_security/RingPages.h"

#include "harness/EveryPage.h"
#include "lab/commands/SpanningTree.h"
#include "pages/redundancy_security/ModuleCorvish.h"
#include "pages/redundancy_security/ModuleMSTPSetting.h"
#include "pages/redundancy_security/ModuleRedundancyFastRecovery.h"
#include "pages/redundancy_security/ModuleRedundancyRstp.h"
#include "pages/redundancy_security/ModuleRedundancyWistrel.h"

using namespace Operator;
using namespace std::chrono_literals;
using Lab::TFunction;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

constexpr char Refusal[] = "Another redundancy function is running. Only one could be run at the same time.";

QAbstractItemView& Table(QWidget& page)
{
    return Find<QAbstractItemView>(page, "Ports");
}

Lab::TRedundancy& Redundancy(Lab::TDevice& remote)
{
    return remote.State<Lab::TRedundancy>();
}

void RunRing(Lab::TDevice& remote)
{
    Redundancy(remote).Running = TFunction::Kavrin;
}

const TPageCase Cases[] = {
    {.Class = "TModuleRedundancySring",
     .Create = MakePage<TModuleRedundancySring>,
     .Prepare = RunRing,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(TextOf(page, "Control Port"), "Port.04");
             EXPECT_FALSE(IsEnabled(page, "Control Port"));
             EXPECT_FALSE(Shows(page, "Tindrel") || Shows(page, "Enable Dual Ring"));
         },
     .Change =
         [](QWidget& page) {
             SetChecked(page, "Coupling Ring");
             Choose(page, "Control Port", "Port.08");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TKavrinRing& ring = Redundancy(remote).Ring;
             EXPECT_EQ(std::tuple(ring.Coupling, ring.ControlPort, ring.CouplingPort, ring.HomingPort),
                       std::tuple(true, 7, 2, 0));
         }},
    {.Class = "TModuleRedundancyKavrin",
     .Create = MakePage<TModuleRedundancyKavrin>,
     .Model = {.Type = 0x10},
     .Prepare = RunRing,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_TRUE(IsChecked(page, "Enable Ring"));
             EXPECT_TRUE(Shows(page, "Enable Dual Ring"));
             EXPECT_FALSE(IsEnabled(page, "Enable Dual Ring") || Shows(page, "Control Port"));
         },
     .Change =
         [](QWidget& page) {
             for (const char* box : {"Tindrel", "Enable Ring Master", "Coupling Ring", "Dual Homing"})
                 SetChecked(page, box);
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TKavrinRing& ring = Redundancy(remote).Ring;
             EXPECT_EQ(std::tuple(ring.Master, ring.ControlPort, ring.CouplingPort, ring.HomingPort),
                       std::tuple(true, 0, 2, 4));
             EXPECT_TRUE(Redundancy(remote).Tindrel);
         }},
    {.Class = "TModuleCorvish",
     .Create = MakePage<TModuleCorvish>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Redundancy(remote).CorvishCapablePorts = 0x1023; // the highest is no port of this model
             Redundancy(remote).CorvishPorts = 0x06;
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)), ElementsAre("Disable|Port.01|INACTIVE", "Enable|Port.02|FORWARDING",
                                                            "Disable|Port.03|INACTIVE"));
         },
     .Change =
         [](QWidget& page) {
             Choose(page, "Root", "Backup");
             ClickRow(Table(page), 2);
             Choose(page, "Port", "Enable");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Redundancy(remote).CorvishRoot, 2);
             EXPECT_EQ(Redundancy(remote).CorvishPorts, 0x22u);
         }},
    {.Class = "TModuleRedundancyWistrel",
     .Create = MakePage<TModuleRedundancyWistrel>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Vender"), "Pelvane"); },
     .Change =
         [](QWidget& page) {
             SetChecked(page, "Enable");
             Choose(page, "Vender", "Quorrith");
             Choose(page, "1st Ring Port", "Port.06");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TRedundancy& state = Redundancy(remote);
             EXPECT_EQ(std::tuple(state.Running, state.WistrelVendor, state.WistrelPort1, state.WistrelPort2),
                       std::tuple(TFunction::Wistrel, 2, 5, 1));
         }},
    {.Class = "TModuleRedundancyFastRecovery",
     .Create = MakePage<TModuleRedundancyFastRecovery>,
     .Model = {.PortNum = 4},
     .Prepare =
         [](Lab::TDevice& remote) {
             RunRing(remote); // which this page does not mind
             remote.State<Lab::TSpanningTree>().RecoveryPriorities = {0, 4, 0, 0};
         },
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(1), WithIsolates("{Port.02}|Priority.04")); },
     .Change =
         [](QWidget& page) {
             SetChecked(page, "Active");
             ClickRow(Table(page), 3);
             Choose(page, "Priority", "Priority.01");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Redundancy(remote).Running, TFunction::FastRecovery);
             EXPECT_THAT(remote.State<Lab::TSpanningTree>().RecoveryPriorities, ElementsAre(0, 4, 0, 1));
         }},
};

class RingPages : public TPageTest
{
protected:
    void ExpectRefused(const char* message)
    {
        Host.TakeCommands();
        Host.Apply();
        EXPECT_THAT(Host.TakeCommands(), IsEmpty());
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(message));
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Rings, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(RingPages, ASpanningTreeCanStartOnlyAfterTheRingIsOff)
{
    auto [device, remote] = Host.ConnectSelected();
    RunRing(remote);
    QWidget& refusedRstp = Host.Open<TModuleRedundancyRstp>();
    Choose(refusedRstp, "RSTP Mode", "Enable");
    ExpectRefused(Refusal);
    EXPECT_EQ(TextOf(refusedRstp, "RSTP Mode"), "Disable");
    QWidget& mstp = Host.Open<TModuleMSTPSetting>();
    Choose(mstp, "MSTP Mode", "Enable");
    ExpectRefused(Refusal);
    EXPECT_EQ(TextOf(mstp, "MSTP Mode"), "Disable");

    SetChecked(Host.Open<TModuleRedundancyKavrin>(), "Kavrin", false);
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x301), ElementsAre(Zeros(9)));
    EXPECT_THAT(Host.Payloads(0x319), IsEmpty());

    QWidget& rstp = Host.Open<TModuleRedundancyRstp>();
    Choose(rstp, "RSTP Mode", "Enable");
    ClickRow(Table(rstp), 1);
    Type(rstp, "Path Cost", "777");
    Host.Apply();
    EXPECT_EQ(Redundancy(remote).Running, TFunction::Rstp);
    remote.State<Lab::TSpanningTree>().RstpPorts[1].Edge = false;
    Host.Advance(1900ms);
    EXPECT_EQ(RowTexts(Table(rstp)).at(1), "Port.02|777|128|Auto|True|False");
    Host.Advance(100ms);
    EXPECT_EQ(RowTexts(Table(rstp)).at(1), "Port.02|777|128|Auto|False|False");
}

TEST_F(RingPages, NoRingStartsBesideAnotherFunctionButEachCanBeLeftOff)
{
    Redundancy(Host.ConnectSelected().Remote).Running = TFunction::FastRecovery;
    const auto expectRefusedThenSentAsOff = [this](int command) {
        ExpectRefused(Refusal);
        Host.Apply();
        EXPECT_EQ(Host.Payloads(command).at(0).at(0), 0) << command;
    };
    SetChecked(Host.Open<TModuleRedundancyKavrin>(), "Kavrin");
    expectRefusedThenSentAsOff(0x301);
    Choose(Host.Open<TModuleCorvish>(), "Root", "Backup");
    expectRefusedThenSentAsOff(0x309);
    SetChecked(Host.Open<TModuleRedundancyWistrel>(), "Enable");
    expectRefusedThenSentAsOff(0x30D);

    SetChecked(Host.Open<TModuleRedundancySring>(), "Kavrin"); // this page never checks
    Choose(Host.Window(), "2nd Ring Port", "Port.02");
    Host.Apply();
    EXPECT_EQ(Host.Payloads(0x301).at(0), Hex("01 00 00 01 00 00 00 00 00"));
}

TEST_F(RingPages, APortOrAPriorityServesOnce)
{
    auto [device, remote] = Host.ConnectSelected();
    RunRing(remote);
    Redundancy(remote).Ring.Coupling = Redundancy(remote).Ring.Homing = true;
    for (const char* box : {"2nd Ring Port", "Coupling Port", "Control Port", "Homing Port"})
    {
        Choose(Host.Open<TModuleRedundancySring>(), box, "Port.01");
        ExpectRefused("Duplicated Ports!");
    }

    remote.State<Lab::TSpanningTree>().RecoveryPriorities = {0, 3, 0, 0, 3, 0, 0, 0};
    Host.Open<TModuleRedundancyFastRecovery>();
    ExpectRefused("Duplicated priority 3");
}

TEST_F(RingPages, AMissingControlPortIsHiddenAndGoesBackAsItCame)
{
    auto [device, remote] = Host.ConnectSelected();
    RunRing(remote);
    Redundancy(remote).Ring = {.Coupling = true, .ControlPort = 255};
    EXPECT_FALSE(Shows(Host.Open<TModuleRedundancySring>(), "Control Port"));
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x301), ElementsAre(Hex("01 00 00 01 01 ff 02 00 00")));
}

TEST_F(RingPages, NothingUnseenIsCarriedOverFromAnotherDevice)
{
    auto [first, firstRemote] = Host.ConnectSelected();
    auto [second, secondRemote] = Host.Connect();
    Redundancy(firstRemote) = {.Running = TFunction::Kavrin,
                               .Ring = {},
                               .Tindrel = true,
                               .CorvishRoot = 1,
                               .CorvishPorts = 3,
                               .CorvishCapablePorts = 3};
    RunRing(secondRemote);
    secondRemote.Faults.Status[0x318] = secondRemote.Faults.Status[0x308] = 9;

    QWidget& ring = Host.Open<TModuleRedundancyKavrin>();
    EXPECT_TRUE(IsChecked(ring, "Tindrel"));
    Host.Select({&second});
    Host.Settle();
    EXPECT_FALSE(Shows(ring, "Tindrel"));
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x319), ElementsAre(Hex("00")));

    Host.Select({&first});
    QWidget& corvish = Host.Open<TModuleCorvish>();
    EXPECT_EQ(TextOf(corvish, "Root"), "Enable");
    Host.Select({&second});
    Host.Settle();
    EXPECT_EQ(TextOf(corvish, "Root"), "Disable");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x309), IsEmpty());
}
