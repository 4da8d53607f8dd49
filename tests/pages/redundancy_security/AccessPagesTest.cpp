#include "harness/EveryPage.h"
#include "lab/commands/AccessControl.h"
#include "lab/commands/Multicast.h"
#include "lab/commands/Ports.h"
#include "pages/redundancy_security/ModuleSecurity8021x.h"
#include "pages/redundancy_security/ModuleSecurityAcl.h"
#include "pages/redundancy_security/ModuleSecurityIP.h"
#include "pages/redundancy_security/ModuleSecurityMultiFilter.h"
#include "pages/redundancy_security/PortModePages.h"

using namespace Operator;
using Lab::Ip;
using testing::ElementsAre;

namespace
{

Ui::TTable& Table(QWidget& page)
{
    return Find<Ui::TTable>(page);
}

Lab::TAccessControlState& Access(Lab::TDevice& remote)
{
    return remote.State<Lab::TAccessControlState>();
}

Lab::TMulticastState& Multicast(Lab::TDevice& remote)
{
    return remote.State<Lab::TMulticastState>();
}

void OfferThreePorts(Lab::TDevice& remote)
{
    Multicast(remote).FilterablePorts = 0b10011;
    Multicast(remote).Filters = Multicast(remote).Filters2 = {{0b10101, Ip(239, 2, 2, 2), 10}};
}

void AddGroupOnThirdPort(QWidget& page)
{
    Type(page, "IP Address", "239.1.1.127");
    SetChecked(page, "Port.03");
    Click(page, "Add");
}

const TPageCase Cases[] = {
    {.Class = "TModuleSecurityAcl",
     .Create = MakePage<TModuleSecurityAcl>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)),
                         ElementsAre("1|1|Permit|10|IP|Uncheck|10.20.0.0/255.255.0.0|10.20.3.7/255.255.255.255|TCP|502",
                                     "2|2|Deny|20|ARP|||||"));
         },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 0);
             Screenshot(*page.window(), "TModuleSecurityAcl-Tcp");
             Type(page, "Group ID", "3");
             Choose(page, "Packet Type", "Custom");
             Type(page, "Protocol Number", "35020");
             EXPECT_TRUE(Shows(page, "(Hex: 0x88CC)"));
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(RowTexts(Table(page)).at(2), "3|3|Permit|10|0x88CC|||||");
             EXPECT_EQ(Access(remote).Rules.at(2).Source, 0);
             EXPECT_EQ(Access(remote).Rules.at(2).Protocol, 0);
         }},
    {.Class = "TModuleSecurity8021x",
     .Create = MakePage<TModuleSecurity8021x>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(TextOf(page, "Supplicant Timeout"), "20");
             EXPECT_EQ(Find<QLineEdit>(page, "Shared Key").echoMode(), QLineEdit::Password);
         },
     .Change =
         [](QWidget& page) {
             Type(page, "Radius Server IP", "10.20.0.6");
             Type(page, "Re-Auth Period", "999999");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const Lab::TRadius& radius = Access(remote).Radius;
             EXPECT_EQ(radius.Server, Ip(10, 20, 0, 6));
             EXPECT_EQ(radius.ReAuthPeriod, 999999);
             EXPECT_EQ(radius.ServerTimeout, 25);
             EXPECT_EQ(radius.SharedKey, "lab-radius-key");
         }},
    {.Class = "TModuleSecurity8021xPort",
     .Create = MakePage<TModuleSecurity8021xPort>,
     .Model = {.PortNum = 4},
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPortLayout>().Placeholders = {1}; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)), ElementsAre("Port.01|Accept", "Port.02|Reject", "Port.03|Disable"));
         },
     .Change =
         [](QWidget& page) {
             ClickRow(Table(page), 1);
             Choose(page, "Authorize Mode", "Authorize");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&,
                         Lab::TDevice& remote) { EXPECT_THAT(Access(remote).PortModes, ElementsAre(1, 0, 2, 3)); }},
    {.Class = "TModuleSecurityIP",
     .Create = MakePage<TModuleSecurityIP>,
     .Model = {.SecureIpNum = 4},
     .Prepare = [](Lab::TDevice& remote) { Access(remote).SecureIps = {Ip(10, 0, 0, 1), 0, 0, Ip(10, 0, 0, 4)}; },
     .ExpectShown = [](QWidget& page) { EXPECT_THAT(RowTexts(Table(page)), ElementsAre("10.0.0.1", "10.0.0.4")); },
     .Change =
         [](QWidget& page) {
             SetChecked(page, "Enable Web Management", false);
             SetChecked(page, "Enable Telnet Management");
             Type(page, "IP Address", "10.9");
             Click(page, "Add");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Access(remote).OpenServices, 6);
             EXPECT_THAT(Access(remote).SecureIps, ElementsAre(Ip(10, 0, 0, 1), Ip(10, 0, 0, 4), Ip(10, 0, 0, 9), 0));
         }},
    {.Class = "TModuleSecurityMultiFilter",
     .Create = MakePage<TModuleSecurityMultiFilter>,
     .Prepare = OfferThreePorts,
     .ExpectShown = [](QWidget& page) { EXPECT_THAT(RowTexts(Table(page)), ElementsAre("1|239.2.2.2|10|1,3,")); },
     .Change = AddGroupOnThirdPort,
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Multicast(remote).Filters.at(1).Ports, 0b10000); },
     .NoticesRemoval = false},
    {.Class = "TModuleSecurityMultiFilter2",
     .Create = MakePage<TModuleSecurityMultiFilter2>,
     .Prepare = OfferThreePorts,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)), ElementsAre("1|239.2.2.2|1,3,"));
             EXPECT_FALSE(Shows(page, "VID"));
         },
     .Change = AddGroupOnThirdPort,
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Multicast(remote).Filters2.at(1).Ports, 0b100); },
     .NoticesRemoval = false},
};

using AccessPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Access, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(AccessPages, ALongListIsReadOnceAndARuleIsAddedAndRemovedByItsRow)
{
    auto [device, remote] = Host.ConnectSelected();
    Access(remote).Rules.clear();
    for (uint8_t group = 1; group <= 40; ++group)
        Access(remote).Rules.push_back({.Group = group});
    QWidget& page = Host.Open<TModuleSecurityAcl>();
    Host.Reenter();
    Host.Reenter();
    Host.Settle();
    ASSERT_EQ(Table(page).RowCount(), 40);
    EXPECT_FALSE(IsEnabled(page, "Add")); // group 1 is taken

    Type(page, "Group ID", "41");
    Choose(page, "Packet Type", "IPv4");
    Type(page, "Source IP", "10.0.0.1");
    Type(page, "Source Mask", "255.0.255.0");
    EXPECT_FALSE(IsEnabled(page, "Add"));
    Type(page, "Source Mask", "255.0.0.0");
    Choose(page, "L4 Protocol", "TCP");
    EXPECT_FALSE(Find<QComboBox>(page, "TCP Port").isEditable());
    Choose(page, "TCP Port", "Custom");
    Type(page, "Port Number", "443");
    Host.Click("Add");
    const TByteVector rule{41, 1, 0, 1, 0, 0, 8, 0, 10, 0, 0, 1, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 187};
    EXPECT_THAT(Host.Payloads(0x817), ElementsAre(rule));
    EXPECT_EQ(RowTexts(Table(page)).at(40), "41|41|Permit|ANY|IP|Check|10.0.0.1/255.0.0.0|ANY|TCP|443");

    Choose(page, "TCP Port", "FTP (21)");
    Type(page, "Source IP", "0");
    ClickRow(Table(page), 0);
    ClickHeader(Table(page), "Source IP/Mask");
    ClickHeader(Table(page), "Source IP/Mask");
    ClickRow(Table(page), 0);
    Host.Click("Remove");
    EXPECT_THAT(Host.Payloads(0x818), ElementsAre(rule));
    EXPECT_EQ(Table(page).RowCount(), 40);
}

TEST_F(AccessPages, RadiusOffersTheStoredDefaultKeyAndWantsAServerBeforeItIsEnabled)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.Faults.Status[0x808] = 9;
    Host.Settings.RadiusDefaultKey = "plant-key";
    QWidget& page = Host.Open<TModuleSecurity8021x>();
    EXPECT_FALSE(IsEnabled(page, "NAS Identifier"));
    EXPECT_TRUE(IsEnabled(page, "Apply"));

    Choose(page, "802.1x Protocol", "Enable");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    auto& server = Find<QLineEdit>(page, "Radius Server IP");
    server.selectAll();
    server.insert("10.0.");
    QFocusEvent toAnotherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&server, &toAnotherWindow);
    EXPECT_EQ(server.text(), "10.0.");
    Type(page, "Radius Server IP", "10.0.0.7");
    Type(page, "NAS Identifier", "");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Type(page, "NAS Identifier", "x");
    Host.Apply();
    EXPECT_EQ(Access(remote).Radius.SharedKey, "plant-key");
}

TEST_F(AccessPages, PortModesThatWereNotReadCannotBeApplied)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.Faults.Status[0x80A] = 9;
    QWidget& page = Host.Open<TModuleSecurity8021xPort>();
    EXPECT_EQ(ColumnTexts(Table(page), 1), QStringList(8, "Reject"));
    EXPECT_FALSE(IsEnabled(page, "Apply"));
}

TEST_F(AccessPages, SecureAddressesAreUniqueAndLimitedAndDisableSendsNone)
{
    Host.ConnectSelected({.SecureIpNum = 3});
    QWidget& page = Host.Open<TModuleSecurityIP>();
    ClickRow(Table(page), 1);
    Click(page, "Add");
    Type(page, "IP Address", "10.0.0.3");
    Click(page, "Delete");
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Entry already exists!", "Entry not found!"));
    ClickRow(Table(page), 1); // still selected
    EXPECT_EQ(TextOf(page, "IP Address"), RowTexts(Table(page)).at(1));

    Type(page, "IP Address", "10.0.0.3");
    Click(page, "Add");
    EXPECT_FALSE(IsEnabled(page, "Add"));
    Click(page, "Delete");
    EXPECT_TRUE(IsEnabled(page, "Add"));

    Choose(page, "Mode", "Disable");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x801), ElementsAre(TByteVector(5 + 3 * 4)));
}

TEST_F(AccessPages, AMulticastGroupGetsExactlyTheTickedPortsAndOnlyAValidAddress)
{
    Host.ConnectSelected({.PortNum = 10});
    auto [small, remote] = Host.Connect({.PortNum = 4});
    QWidget& page = Host.Open<TModuleSecurityMultiFilter>();
    SetChecked(page, "Port.10");
    SetChecked(page, "Port.03");
    EXPECT_FALSE(IsEnabled(page, "Add"));

    Host.Select({&small});
    Host.Settle();
    Type(page, "IP Address", "239.2.2.2");
    Type(page, "VID", "10");
    EXPECT_FALSE(IsEnabled(page, "Add"));
    SetChecked(page, "Port.01");
    Host.Click("Add");
    EXPECT_THAT(Host.Payloads(0x81A), ElementsAre(TByteVector{0, 0, 0, 0b101, 239, 2, 2, 2, 0, 10}));

    ClickRow(Table(page), 1);
    Host.Click("Remove");
    EXPECT_THAT(RowTexts(Table(page)), ElementsAre("1|239.2.2.2|10|1,3,"));
}
