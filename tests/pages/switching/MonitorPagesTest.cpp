#include "harness/EveryPage.h"
#include "lab/commands/Monitoring.h"
#include "lab/commands/Poe.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Services.h"
#include "pages/switching/ModuleLldp.h"
#include "pages/switching/ModuleMonitorEvent.h"
#include "pages/switching/ModuleMonitorMac.h"
#include "pages/switching/ModuleMonitorMirror.h"
#include "pages/switching/ModuleMonitorPort.h"
#include "pages/switching/ModuleMonitorSFP.h"
#include "pages/switching/ModulePOE.h"

#include <QTest>

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

QAbstractItemView& Table(QWidget& page)
{
    return Find<QTableView>(page);
}

Lab::TMonitoring& Monitoring(Lab::TDevice& remote)
{
    return remote.State<Lab::TMonitoring>();
}

void WalkAllRows(QWidget& page)
{
    ClickRow(Table(page), 0);
    for (int row = 1; row < 4; ++row)
        QTest::keyClick(&Table(page), Qt::Key_Down);
}

void ClickClear(QWidget& page)
{
    Click(page, "Clear");
}

const TPageCase Cases[] = {
    {.Class = "TModuleLldp",
     .Create = MakePage<TModuleLldp>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Interval"), "60"); },
     .Change =
         [](QWidget& page) {
             Type(page, "Interval", "65535");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&,
                         Lab::TDevice& remote) { EXPECT_EQ(remote.State<Lab::TOptions>().LldpInterval, 65535); }},
    {.Class = "TModuleMonitorEvent",
     .Create = MakePage<TModuleMonitorEvent>,
     .Prepare =
         [](Lab::TDevice& remote) { Monitoring(remote).Events = {{"Jan  1", "Cold start"}, {"Jan  2", "Link up"}}; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(Find<QPlainTextEdit>(page).toPlainText(),
                       WithIsolates("{Jan  2}: {Link up}\n{Jan  1}: {Cold start}"));
         },
     .Change = ClickClear,
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_TRUE(Monitoring(remote).Events.empty()); }},
    {.Class = "TModuleMonitorMac",
     .Create = MakePage<TModuleMonitorMac>,
     .Prepare = [](Lab::TDevice& remote) { Monitoring(remote).Macs = {{.Port = 0}, {.Port = 0, .Static = true}}; },
     .ExpectShown =
         [](QWidget& page) {
             // Each column turns its own direction round, whichever was clicked in between.
             for (const char* title : {"Type", "MAC Address", "Type"})
                 ClickHeader(Table(page), title);
             EXPECT_THAT(ColumnTexts(Table(page), 2), ElementsAre("Static", "Dynamic"));
         },
     .Change = ClickClear,
     .ExpectChanged = [](QWidget& page,
                         Lab::TDevice&) { EXPECT_THAT(ColumnTexts(Table(page), 2), ElementsAre("Static")); }},
    {.Class = "TModuleMonitorMirror",
     .Create = MakePage<TModuleMonitorMirror>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)).mid(2, 2),
                         ElementsAre(WithIsolates("{Port.03}|Yes|Yes"), WithIsolates("{Port.04}||Yes")));
         },
     .Change =
         [](QWidget& page) {
             Click(page, "Clear");
             ClickHeader(Table(page), "Source RX");
             ClickRow(Table(page), 4);
             SetChecked(page, "Source TX");
             Choose(page, "Destination RX Port", "Port.08");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             const auto& state = Monitoring(remote);
             EXPECT_EQ(std::tuple(state.MirrorRxTo, state.MirrorTxTo, state.MirrorRxFrom, state.MirrorTxFrom),
                       std::tuple(7, 1, 0xFFu, 0x10u));
         }},
    {.Class = "TModuleMonitorMirror2",
     .Create = MakePage<TModuleMonitorMirror2>,
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPortLayout>().Placeholders = {2}; },
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Monitored Port"), "Port.02"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Analysis Port", "Port.02");
             EXPECT_FALSE(IsEnabled(page, "Apply"));
             Choose(page, "Analysis Port", "Port.03");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Monitoring(remote).MirrorTo, 3); }},
    {.Class = "TModuleMonitorPort",
     .Create = MakePage<TModuleMonitorPort>,
     .Prepare = [](Lab::TDevice& remote) { Monitoring(remote).Counters[1][0] = 0x80000000; },
     .ExpectShown =
         [](QWidget& page) {
             ClickHeader(Table(page), "TX Good");
             EXPECT_EQ(RowTexts(Table(page)).back(), "Port.02|1000TX|Up|Enable|2147483648|1|4000|2|0|0");
         },
     .Change = ClickClear,
     .ExpectChanged = [](QWidget& page,
                         Lab::TDevice&) { EXPECT_THAT(ColumnTexts(Table(page), 4), testing::Each("0")); }},
    {.Class = "TModuleMonitorPort2",
     .Create = MakePage<TModuleMonitorPort2>,
     .Prepare =
         [](Lab::TDevice& remote) {
             Monitoring(remote).NineCounters = true;
             remote.State<Lab::TPortLayout>().Placeholders = {0};
         },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(0), "Port.01|1000TX|Up|Enable|2000|1|4000|2|0|0|3|200|20");
         },
     .Change = ClickClear,
     .ExpectChanged = [](QWidget& page,
                         Lab::TDevice&) { EXPECT_EQ(ColumnTexts(Table(page), 12).join(""), "0000000"); }},
    {.Class = "TModuleMonitorSFP",
     .Create = MakePage<TModuleMonitorSFP>,
     .Prepare = [](Lab::TDevice& remote) { Monitoring(remote).Transceivers[6] = {"Port.G0", {0x8000}}; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(Table(page)), ElementsAre(WithIsolates("{Port.G0}|N/A|N/A|N/A|N/A|N/A"),
                                                            WithIsolates("{Port.G1}|42|3.3024|17.920|250.0|180.5")));
         },
     .Change =
         [](QWidget& page) {
             Type(page, "Warning Temperature", "200");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Monitoring(remote).SfpWarningTemperature, 200); }},
    {.Class = "TModulePOE",
     .Create = MakePage<TModulePOE>,
     .ExpectShown = [](QWidget& page) { EXPECT_TRUE(Shows(page, "14W")); },
     .Change =
         [](QWidget& page) {
             Type(page, "Maximum Power Available", "180");
             SetChecked(page, "AC Disconnect");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_EQ(std::pair(remote.State<Lab::TPoe>().LimitWatts, remote.State<Lab::TPoe>().AcDisconnect),
                       std::pair(uint16_t{180}, true));
         }},
    {.Class = "TModulePOETable",
     .Create = MakePage<TModulePOETable>,
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPoe>().PortOffset = 4; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(0),
                       "Port.05|Enabled|Disabled|Disabled|Critical|22000|Pwr(IEEE)|100|47.5|4750|2:7W");
         },
     .Change =
         [](QWidget& page) {
             WalkAllRows(page);
             Choose(page, "Priority", "High");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             auto expected = Lab::TPoe().Ports;
             expected[3].Priority = 2;
             EXPECT_EQ(remote.State<Lab::TPoe>().Ports, expected);
         }},
    {.Class = "TModuleAutoPing",
     .Create = MakePage<TModuleAutoPing>,
     .Prepare = [](Lab::TDevice& remote) { remote.State<Lab::TPoe>().Checks[1].Interval = 0; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page)).at(0),
                       WithIsolates("Port.01|{10.20.8.100}|30|3|error=2,total=120|Restart Once|15"));
         },
     .Change =
         [](QWidget& page) {
             WalkAllRows(page);
             Type(page, "Ping IP Address", "10.0.0.7");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             auto expected = Lab::TPoe().Checks;
             expected[1].Interval = 0;
             expected[3].Address = Lab::Ip(10, 0, 0, 7);
             EXPECT_EQ(remote.State<Lab::TPoe>().Checks, expected);
         }},
};

using MonitorPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Monitoring, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(MonitorPages, LongTablesShowEachEntryOnceWhenOpenedTwiceAndClearEmptiesThem)
{
    auto [device, remote] = Host.ConnectSelected();
    Monitoring(remote).Macs.resize(259, {.Port = 0});
    Monitoring(remote).Events.clear();
    for (int line = 1; line <= 250; ++line)
        Monitoring(remote).Events.push_back({"Jan  1", "event " + std::to_string(line)});
    const auto openTwice = [this] {
        Host.Reenter();
        Host.Reenter();
        Host.Settle();
    };

    QWidget& macs = Host.Open<TModuleMonitorMac>();
    openTwice();
    EXPECT_EQ(Rows(Table(macs)).size(), 252u);
    EXPECT_TRUE(Shows(macs, "251"));
    Choose(macs, "Port No.", "Port.02");
    EXPECT_THAT(RowTexts(Table(macs)), ElementsAre("1|02:50:4C:00:01:01|Dynamic"));
    Host.Click("Clear");
    EXPECT_THAT(ColumnTexts(Table(macs), 2), ElementsAre("Static"));

    QWidget& events = Host.Open<TModuleMonitorEvent>();
    const auto lines = [&] { return Find<QPlainTextEdit>(events).toPlainText().split('\n', Qt::SkipEmptyParts); };
    openTwice();
    EXPECT_THAT(ItemsOf(events, "View Page"), ElementsAre("Page.01", "Page.02", "Page.03"));
    EXPECT_EQ(lines().at(0) + ", " + lines().back(), WithIsolates("{Jan  1}: {event 250}, {Jan  1}: {event 151}"));
    Choose(events, "View Page", "Page.03");
    EXPECT_EQ(lines().size(), 50);
    Host.Click("Clear");
    EXPECT_THAT(ItemsOf(events, "View Page"), ElementsAre("Page.01"));
    EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(MonitorPages, WhatDoesNotFitItsFieldIsRefused)
{
    const struct
    {
        std::unique_ptr<TModule> (*Create)();
        const char *Field, *Text, *Message;
    } cases[] = {
        {MakePage<TModuleLldp>, "Interval", "70000", "Interval must be a number from 0 to 65535."},
        {MakePage<TModuleMonitorSFP>, "Warning Temperature", "300",
         "Warning Temperature must be a number from 0 to 255."},
        {MakePage<TModulePOE>, "Maximum Power Available", "-1",
         "Maximum Power Available must be a number from 0 to 65535."},
        {MakePage<TModuleAutoPing>, "Ping IP Address", "10.0.0.x", "Wrong ping IP address format!"},
    };
    Host.ConnectSelected();
    for (const auto& each : cases)
    {
        QWidget& page = *Host.Open(each.Create()).GetControl();
        if (!IsEnabled(page, each.Field))
            ClickRow(Table(page), 0);
        Type(page, each.Field, each.Text);
        Host.TakeCommands();
        Host.Apply();
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(each.Message));
        EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    }
}

TEST_F(MonitorPages, AValueOutsideItsFieldChangesByTypingAndNotByReturn)
{
    auto [device, remote] = Host.ConnectSelected();
    auto& checks = remote.State<Lab::TPoe>().Checks;
    checks[0].Interval = checks[1].Interval = 0;
    QWidget& page = Host.Open<TModuleAutoPing>();
    ClickRow(Table(page), 0);
    Type(page, "Interval time(10~120)", "10"); // what the field shows already
    ClickRow(Table(page), 1);
    QTest::keyClick(&Find<QSpinBox>(page, "Interval time(10~120)"), Qt::Key_Return);
    Host.Settle();
    EXPECT_EQ(checks[0].Interval, 10);
    EXPECT_EQ(checks[1].Interval, 0);
}

TEST_F(MonitorPages, AFailedReadLeavesNothingOfTheLastOneToSend)
{
    auto [device, remote] = Host.ConnectSelected();
    for (const auto& [create, get] :
         {std::pair(&MakePage<TModulePOETable>, 0xC02), {&MakePage<TModuleAutoPing>, 0xC04}})
    {
        QWidget& page = *Host.Open(create()).GetControl();
        remote.Faults.Status[get] = 9;
        Host.Select({&device});
        EXPECT_FALSE(IsEnabled(page, "Apply"));
    }
    QWidget& sfp = Host.Open<TModuleMonitorSFP>();
    remote.Faults.Status[0xA0D] = 9;
    Host.Select({&device});
    EXPECT_EQ(TextOf(sfp, "Syslog") + TextOf(sfp, "Warning Temperature"), "Disabled");
}
