#include "pages/redundancy_security/WarningPages.h"

#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Warnings.h"
#include "pages/redundancy_security/ModuleWarningEvent.h"

#include <QPlainTextEdit>

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

Lab::TWarningState& Warnings(Lab::TDevice& remote)
{
    return remote.State<Lab::TWarningState>();
}

QAbstractItemView& SystemEvents(QWidget& page)
{
    return Find<Ui::TTable>(page, "System Event");
}

QAbstractItemView& PortEvents(QWidget& page)
{
    return Find<Ui::TTable>(page, "Port Event");
}

template <uint32_t Kinds>
std::unique_ptr<TModule> MakeEventPage()
{
    auto page = std::make_unique<TModuleWarningEvent>();
    page->SetEventKinds(Kinds);
    return page;
}

void TypePassword(QWidget& page)
{
    Type(page, "Password", "secret");
    Type(page, "Confirm Password", "secret");
}

void SetRecipients(QWidget& page, const QString& lines)
{
    Find<QPlainTextEdit>(page).setPlainText(lines);
}

const TPageCase Cases[] = {
    {.Class = "TModuleWarningEvent",
     .Create = MakeEventPage<0b1001>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(SystemEvents(page)),
                         ElementsAre("System Cold Start|Enable|Enable", "Kavrin Topology Change|Enable|Disable"));
             EXPECT_EQ(RowTexts(PortEvents(page)).at(0), "Port.01|Link Up & Down|Link Down");
         },
     .Change =
         [](QWidget& page) {
             ClickRow(SystemEvents(page), 1);
             Choose(*SystemEvents(page).parentWidget(), "SMTP", "Enable");
             ClickHeader(PortEvents(page), "Syslog");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Warnings(remote).SmtpEvents.System, 0b1001u);
             EXPECT_EQ(Warnings(remote).SyslogEvents.System, 0b1001u); // a kind that is not listed goes off
             EXPECT_EQ(Warnings(remote).SyslogEvents.LinkUp | Warnings(remote).SyslogEvents.LinkDown, 0u);
         }},
    {.Class = "TModuleWarningFault",
     .Create = MakePage<TModuleWarningFault>,
     .Prepare =
         [](Lab::TDevice& remote) {
             remote.State<Lab::TPortLayout>().Placeholders = {1};
             Warnings(remote).FaultPowers = 0b101;
             Warnings(remote).FaultPorts = 0b110;
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_TRUE(IsChecked(page, "Power 1 Failure") && IsChecked(page, "Port.02"));
             EXPECT_FALSE(Shows(page, "Power 3 Failure") || Shows(page, "Port.08"));
         },
     .Change =
         [](QWidget& page) {
             SetChecked(page, "Power 2 Failure");
             SetChecked(page, "Port.07");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Warnings(remote).FaultPowers, 0b011u);
             EXPECT_EQ(Warnings(remote).FaultPorts, 0x84u);
         }},
    {.Class = "TModuleWarningSmtp",
     .Create = MakePage<TModuleWarningSmtp>,
     .Prepare = [](Lab::TDevice& remote) { Warnings(remote).Recipients[3] = "m\xFCller@plant.example"; },
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Server IP Address"), "10.20.0.25"); },
     .Change =
         [](QWidget& page) {
             Type(page, "Subject", "Alarm");
             TypePassword(page);
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(Warnings(remote).Subject, "Alarm");
             EXPECT_EQ(Warnings(remote).Password, "secret");
             EXPECT_THAT(Warnings(remote).Recipients, ElementsAre("shift@plant.example", "network@plant.example",
                                                                  "m\xFCller@plant.example", "", "", ""));
         }},
    {.Class = "TModuleWarningSyslog",
     .Create = MakePage<TModuleWarningSyslog>,
     .Prepare = [](Lab::TDevice& remote) { Warnings(remote).SyslogMode = 4; },
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Mode"), "4"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Mode", "Server Only");
             Type(page, "Server IP Address", "127.0.0.1");
             EXPECT_FALSE(IsEnabled(page, "Apply"));
             Choose(page, "Mode", "Client Only");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Warnings(remote).SyslogMode, 1);
             EXPECT_EQ(Warnings(remote).SyslogServer, Lab::Ip(127, 0, 0, 1));
             EXPECT_FALSE(IsEnabled(page, "Server IP Address"));
         }},
};

using WarningPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Warnings, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(WarningPages, OnlyAChannelThatIsSwitchedOnCanBeGivenEvents)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.State<Lab::TPortLayout>().Placeholders = {1};
    Lab::TWarningState& state = Warnings(remote);
    state.Smtp = false;
    state.SyslogMode = 0;
    state.SyslogEvents = {0x0D, 0x81, 0x0C};
    state.SmtpEvents = {};
    EXPECT_FALSE(IsEnabled(*Host.Open(MakeEventPage<0xF>()).GetControl(), "Apply"));

    QWidget& smtp = Host.Open<TModuleWarningSmtp>();
    Choose(smtp, "Mode", "Enable");
    TypePassword(smtp);
    Host.Apply();

    QAbstractItemView& ports = PortEvents(*Host.Open(MakeEventPage<0xF>()).GetControl());
    ClickHeader(ports, "Syslog");
    ClickRow(ports, "Port.02");
    EXPECT_FALSE(IsEnabled(*ports.parentWidget(), "Syslog"));
    Choose(*ports.parentWidget(), "SMTP", "Link Down");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x907), ElementsAre(Hex("0000000D 00000081 0000000C 00000000 00000000 00000004")));
}

TEST_F(WarningPages, EventsThatWereNotReadCannotBeApplied)
{
    auto [device, remote] = Host.ConnectSelected({.Type = 0x11});
    remote.Faults.Status[0x902] = 9;
    QWidget& page = *Host.Open(MakeEventPage<0b1010>()).GetControl();
    EXPECT_THAT(RowTexts(SystemEvents(page)),
                ElementsAre("Device warm start|Disable|Disable", "Umbrane Topology Change|Disable|Disable"));
    EXPECT_FALSE(IsEnabled(page, "Apply"));
}

TEST_F(WarningPages, ALargeSwitchOffersThreePowerInputsAndThePortsOfTheMask)
{
    Host.ConnectSelected({.PortNum = 36, .Type = 1});
    QWidget& page = Host.Open<TModuleWarningFault>();
    EXPECT_FALSE(Shows(page, "Port.33"));
    SetChecked(page, "Power 3 Failure");
    SetChecked(page, "Port.32");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x901), ElementsAre(Hex("00000005 80000005")));
}

TEST_F(WarningPages, MailSettingsAreSentOnlyWhenTheyAreCompleteAndFit)
{
    Host.ConnectSelected({.SmtpRecipientNum = 2});
    QWidget& page = Host.Open<TModuleWarningSmtp>();
    Type(page, "Password", "secret");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Type(page, "Confirm Password", "secret");
    for (const auto& [lines, complete] : {std::pair("", false), std::pair("a\nb\n", true), std::pair("a\nb\nc", false)})
    {
        SetRecipients(page, lines);
        EXPECT_EQ(IsEnabled(page, "Apply"), complete) << lines;
    }

    Host.TakeCommands();
    Choose(page, "Mode", "Disable");
    Host.Apply();
    Choose(page, "Mode", "Enable");
    SetRecipients(page, QString(65, 'a'));
    Host.Apply();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("The device takes at most 2 recipients.", "E-mail address too long!"));
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());

    SetRecipients(page, QString(64, 'a'));
    Host.Apply();
    EXPECT_EQ(Host.Payloads(0x905).size(), 1u);
}
