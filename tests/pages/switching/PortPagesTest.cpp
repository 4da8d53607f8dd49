#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "pages/switching/ModulePortAlias.h"
#include "pages/switching/ModulePortConfig.h"
#include "pages/switching/ModulePortLimit.h"
#include "pages/switching/ModulePortStatus.h"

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

std::vector<Lab::TPortSettings>& Ports(Lab::TDevice& remote)
{
    return remote.State<Lab::TPortState>().Ports;
}

const TPageCase Cases[] = {
    {.Class = "TModulePortConfig",
     .Create = MakePage<TModulePortConfig>,
     .Prepare = [](Lab::TDevice& remote) { Ports(remote)[1].Security = true; },
     .ExpectShown =
         [](QWidget& page) { EXPECT_THAT(ColumnTexts(Table(page), 4).first(2), ElementsAre("Disable", "Enable")); },
     .Change =
         [](QWidget& page) {
             ClickHeader(Table(page), "Security");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_TRUE(Ports(remote)[7].Security); }},
    {.Class = "TModulePortAlias",
     .Create = MakePage<TModulePortAlias>,
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(2), WithIsolates("Port.03|{Camera, gate}")); },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 7);
             Type(page, "Port Alias", QString(130, 'x'));
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Ports(remote)[7].Alias, std::string(128, 'x')); }},
    {.Class = "TModulePortLimit",
     .Create = MakePage<TModulePortLimit>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(2), WithIsolates("{Port.03}|Broadcast Only|{1024}|{8192}"));
         },
     .Change =
         [](QWidget& page) {
             ClickHeader(Table(page), "Ingress Limit Frame Type");
             ClickRow(Table(page), 1);
             Type(page, "Egress", "4294967295");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Ports(remote)[1].EgressKbps, 0xFFFFFFFF);
             EXPECT_EQ(Ports(remote)[2].LimitedFrames, 1);
         }},
    {.Class = "TModulePortLimit2",
     .Create = MakePage<TModulePortLimit2>,
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPortLayout>().Placeholders = {0, 7}; },
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(0), WithIsolates("Port.01|{16}|{32}|")); },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 0);
             Type(page, "In Rate", "12a");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Ports(remote)[1].InRate, 12);
             EXPECT_EQ(Ports(remote)[0].InRate, 12); // a placeholder repeats the next port
         }},
    {.Class = "TModulePortStatus",
     .Create = MakePage<TModulePortStatus>,
     .Prepare =
         [](Lab::TDevice& remote) {
             remote.Ports[4] = {.Type = 7, .LinkUp = false, .SpeedDuplex = 7, .FlowControl = true};
         },
     .ExpectShown =
         [](QWidget& page) {
             ClickHeader(Table(page), "Port No.");
             EXPECT_EQ(ColumnTexts(Table(page), 0).at(0), WithIsolates("{Port.08}"));
             ClickHeader(Table(page), "Link");
             EXPECT_EQ(RowTexts(Table(page)).at(0), WithIsolates("{Port.05}|SFP|Down|Enable|Disable|Symmetric"));
         }},
};

using PortPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Ports, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(PortPages, ARateThatDoesNotFitItsFieldIsRefused)
{
    Host.ConnectSelected();
    QWidget& first = Host.Open<TModulePortLimit>();
    ClickRow(Table(first), 3);
    Type(first, "Ingress", "-1");
    Host.TakeCommands();
    Host.Apply();
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());

    QWidget& second = Host.Open<TModulePortLimit2>();
    ClickRow(Table(second), 3);
    Type(second, "Out Rate", "70000");
    Host.TakeCommands();
    Host.Apply();
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Ingress must be a number from 0 to 4294967295.",
                                                 "Out Rate must be a number from 0 to 65535."));
}

TEST_F(PortPages, WalkingTheAliasesByKeyboardChangesOnlyTheOneThatIsEdited)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 4});
    Ports(remote)[0].Alias = "Stra\xDF"
                             "e"; // Latin-1, which must go back as it came
    QWidget& page = Host.Open<TModulePortAlias>();
    ClickRow(Table(page), 0);
    QTest::keyClick(&Table(page), Qt::Key_Down);
    QTest::keyClick(&Find<QLineEdit>(page, "Port Alias"), Qt::Key_End);
    QTest::keyClicks(&Find<QLineEdit>(page, "Port Alias"), "b");
    QTest::keyClick(&Table(page), Qt::Key_Down);
    Host.Apply();

    EXPECT_EQ(Host.Payloads(0x20C).at(0), Zeros(129) + Hex("03"));
    EXPECT_EQ(Ports(remote)[0].Alias, std::string("Stra\xDF") + "e");
    EXPECT_THAT(ColumnTexts(Table(page), 1), ElementsAre(WithIsolates("{Straße}"), WithIsolates("{PLC, line 1b}"),
                                                         WithIsolates("{Camera, gate}"), ""));
}
