#include "harness/PageTest.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Services.h"
#include "pages/system/DhcpPages.h"
#include "pages/system/ModuleAutoProvision.h"
#include "pages/system/ModuleBasicsSettings.h"
#include "pages/system/ModuleBasicsSntp.h"
#include "pages/system/OptionPages.h"

using namespace std::chrono_literals;
using namespace Operator;
using testing::ElementsAre;

namespace
{

// Fields and what the operator puts into them; a check box is "on" or "off".
using TEntries = std::vector<std::pair<QString, QString>>;

template <class TWidget>
bool Has(const QWidget& page, const QString& name)
{
    return !FindAll(page, name, [](const QWidget* widget) {
                return qobject_cast<const TWidget*>(widget) != nullptr;
            }).empty();
}

void Enter(const QWidget& page, const TEntries& entries)
{
    for (const auto& [field, text] : entries)
    {
        if (Has<QCheckBox>(page, field))
            SetChecked(page, field, text == "on");
        else if (Has<QComboBox>(page, field))
            Choose(page, field, text);
        else
            Type(page, field, text);
    }
}

TEntries Shown(const QWidget& page, TEntries entries)
{
    for (auto& [field, text] : entries)
        text = !Has<QCheckBox>(page, field) ? TextOf(page, field) : IsChecked(page, field) ? "on" : "off";
    return entries;
}

void AlwaysAnswer(Lab::TDevice& remote, uint16_t command, const TByteVector& payload)
{
    remote.Faults.Handlers[command] = [payload](Lab::TCall& call) { call.Reply(Lab::TWriter().Bytes(payload)); };
}

template <class TPage>
std::unique_ptr<TModule> Make()
{
    return std::make_unique<TPage>();
}

using SystemPages = TPageTest;

TEST_F(SystemPages, FormsSendWhatWasEnteredToEveryDeviceAndShowOnlyWhatTheCurrentOneHolds)
{
    const struct
    {
        std::unique_ptr<TModule> (*Create)();
        uint16_t Get; // its Set is the next number
        TEntries Entries;
        TByteVector Request;
    } forms[] = {
        {Make<TModuleBasicsSettings>,
         0x104,
         {{"System Name", "Süd"},
          {"System Location", "Hall 2"},
          {"System Contact", "Ops"},
          {"System Description", "Rack"}},
         Field("Süd", 256) + Field("Rack", 256) + Field("Hall 2", 256) + Field("Ops", 256)},
        {Make<TModuleBasicsDhcp>,
         0x110,
         {{"DHCP Server", "Enable"},
          {"Start IP Address", "10.1.0.10"},
          {"End IP Address", "10.1.0.20"},
          {"Subnet Mask", "255.255.255.128"},
          {"Gateway", "10.1.0.1"},
          {"DNS", "10.1.0.2"},
          {"Lease Time", "3601"}},
         Hex("01 0A01000A 0A010014 FFFFFF80 0A010001 0A010002 00000E11")},
        {Make<TModuleAutoProvision>,
         0x116,
         {{"Auto Install Configuration file from TFTP server?", "on"},
          {"TFTP Server IP Address", "10.1.0.3"},
          {"Configuration File Name", "line4.bin"}},
         Hex("01 0A010003") + Field("line4.bin", 256) + Hex("00 0A140006") + Field("image.bin", 256)},
        {Make<TModuleAdvConBSF>,
         0x118,
         {{"Control Packets", "on"}, {"Filter Packet Type", "Up to 1/16 of ingress rate"}},
         Hex("01 01 00 01 03")},
        {Make<TModuleAgingTime>,
         0x11A,
         {{"Aging Time of MAC Table", "600 sec"}, {"Auto Flush MAC Table When Link Down", "Enable"}},
         Hex("03 01")},
        {Make<TModuleJumboFrame>, 0x11C, {{"Enable Jumbo Frame", "on"}}, Hex("01")},
        {Make<TModuleDipSwitchMode>, 0x122, {{"Dip Switch Mode :", "Enable"}}, Hex("01")},
    };
    auto [first, firstRemote] = Host.Connect();
    auto [second, secondRemote] = Host.Connect();
    firstRemote.State<Lab::TOptions>() = {.AutoFlush = false, .JumboFrames = false, .DipSwitchMode = false};
    for (const auto& form : forms)
    {
        Host.Select({&first, &second});
        TModule& module = Host.Open(form.Create());
        QWidget& page = *module.GetControl();
        SCOPED_TRACE(module.GetName().toStdString());
        Enter(page, form.Entries);
        Host.Apply();
        EXPECT_THAT(Host.Payloads(form.Get + 1), ElementsAre(form.Request, form.Request));

        firstRemote.Faults.Status[form.Get] = 9;
        Host.Select({&first});
        for (const auto& entry : Shown(page, form.Entries))
            EXPECT_EQ(std::ranges::count(form.Entries, entry), 0) << entry.first.toStdString();
        Host.Select({&second});
        EXPECT_EQ(Shown(page, form.Entries), form.Entries);
        Screenshot(Host.Window(), module.GetName());
        Host.Select({});
        EXPECT_FALSE(IsEnabled(page, "Apply"));
    }
}

TEST_F(SystemPages, ApplyWaitsForInputThatADeviceCanUse)
{
    const TEntries pool{{"DHCP Server", "Enable"},
                        {"Start IP Address", "10.1.0.10"},
                        {"End IP Address", "10.1.0.20"},
                        {"Subnet Mask", "255.0.0.0"}};
    const TEntries provision{{"Auto Install Configuration file from TFTP server?", "on"},
                             {"TFTP Server IP Address", "10.1.0.3"},
                             {"Configuration File Name", "a"}};
    const TEntries time{{"SNTP Client", "Enable"}, {"Server IP Address", "10.1.0.4"}, {"Daylight Saving", "Disable"}};
    const struct
    {
        std::unique_ptr<TModule> (*Create)();
        TEntries Good;
        TEntries Mistakes;
    } forms[] = {
        {Make<TModuleBasicsDhcp>,
         pool,
         {{"End IP Address", "10.1.0.10"}, {"Start IP Address", "0"}, {"Subnet Mask", "255.255.O.0"}}},
        {Make<TModuleAutoProvision>,
         provision,
         {{"TFTP Server IP Address", "127.0.0.1"},
          {"Configuration File Name", ""},
          {"Auto Install Firmware image file from TFTP server?", "on"}}},
        {Make<TModuleBasicsSntp>, time, {{"Server IP Address", "10.1.0.400"}, {"Daylight Saving", "Enable"}}},
    };
    auto& services = Host.ConnectSelected().Remote.State<Lab::TServices>();
    services.Firmware.File.clear();
    services.Sntp.Daylight = false;
    for (const auto& form : forms)
    {
        const QWidget& page = *Host.Open(form.Create()).GetControl();
        for (const auto& mistake : form.Mistakes)
        {
            Enter(page, form.Good);
            EXPECT_TRUE(IsEnabled(page, "Apply"));
            Enter(page, {mistake});
            EXPECT_FALSE(IsEnabled(page, "Apply")) << mistake.first.toStdString();
        }
    }
}

TEST_F(SystemPages, ValuesThatAFieldCannotShowGoBackAsTheyCame)
{
    const struct
    {
        std::unique_ptr<TModule> (*Create)();
        uint16_t Get;
        const char* Record;
    } forms[] = {
        {Make<TModuleAdvConBSF>, 0x118, "01 00 01 00 07"},
        {Make<TModuleAgingTime>, 0x11A, "09 00"},
        {Make<TModuleBasicsDhcp>, 0x110, "01 0A01000A 0A010014 FF000000 00000000 00000000 FFFFFFFF"},
        {Make<TModuleBasicsDhcpPortIp>, 0x113, "FFFFFFFF 7F000001 0A000003 00000000"},
    };
    Lab::TDevice& remote = Host.ConnectSelected({.PortNum = 4}).Remote;
    for (const auto& form : forms)
    {
        AlwaysAnswer(remote, form.Get, Hex(form.Record));
        Host.Open(form.Create());
        Host.Apply();
        EXPECT_THAT(Host.Payloads(form.Get + 1), ElementsAre(Hex(form.Record)));
    }

    remote.Name = "S&#252;d";
    EXPECT_EQ(TextOf(Host.Open<TModuleBasicsSettings>(), "System Name"), "Süd");
    Host.Apply();
    EXPECT_EQ(remote.Name, "S&#252;d");
}

TEST_F(SystemPages, SwitchSettingShowsTheIdentityAndServesAllSelectedDevices)
{
    auto [device, remote] = Host.ConnectSelected();
    auto [newer, newerRemote] = Host.ConnectSelected({.Type = 0x14});
    remote.HardwareVersion = 0x01020304;
    QWidget& page = Host.Open<TModuleBasicsSettings>();
    const TEntries identity{{"System OID", WithIsolates("1.3.6.1.4.1.{32473.1}")},
                            {"Firmware Version", "v1.12"},
                            {"Kernel Version", "v2.05"},
                            {"Hardware Version", "v1.02(MPCB), v3.04(APCB)"},
                            {"Alert State", "Enable"}};
    Host.Click("Enable Location Alert");
    EXPECT_THAT(Host.Payloads(0x11F), ElementsAre(Hex("01"), Hex("01")));
    EXPECT_EQ(Shown(page, identity), identity);
    Click(page, "Web");
    EXPECT_THAT(Desktop.Urls, ElementsAre("http://10.20.1.1", "http://10.20.1.2"));

    newerRemote.Faults.Status[0x11E] = 9;
    Host.Select({&newer});
    EXPECT_FALSE(Shows(page, "Hardware Version"));
    EXPECT_FALSE(Shows(page, "Enable Location Alert"));
}

TEST_F(SystemPages, TimeIsCountedInEachDevicesOwnEpoch)
{
    auto [newer, newerRemote] = Host.ConnectSelected({.Type = 0x14});
    Host.ConnectSelected();
    // An unknown zone; the clock at 0; daylight saving from second 100 to second 200, by 60 minutes.
    AlwaysAnswer(newerRemote, 0x10D, Hex("01 0050 0A010004 00000000 01 00000064 000000C8 0000003C"));
    QWidget& page = Host.Open<TModuleBasicsSntp>();
    EXPECT_TRUE(Shows(page, "2004/01/01 00:00:00"));
    EXPECT_EQ(TextOf(page, "Period End"), "2004/01/01 00:03:20");

    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x10E), ElementsAre(Hex("01 0050 0A010004 01 00000064 000000C8 0000003C"),
                                                  Hex("01 0050 0A010004 01 3FF36364 3FF363C8 0000003C")));
    Host.TakeCommands();
    Host.Advance(102s);
    EXPECT_TRUE(Shows(page, "2004/01/01 00:01:42"));
    EXPECT_THAT(Host.TakeCommands(), testing::IsEmpty());
    Host.Advance(3s);
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x10D, 0x10D));

    Intp::DeleteDevice(newer.GetMac());
    Host.Advance(1s);
    EXPECT_EQ(TextOf(page, "Period Begin"), "2004/01/01 00:01:40");
    Choose(page, "UTC Timezone", "(GMT+12:00)Auckland, Wllington");
    Screenshot(Host.Window(), "Time");
    Host.Apply();
    EXPECT_EQ(Host.Payloads(0x10E).at(0).at(2), 61);
}

TEST_F(SystemPages, ClientEntriesSortAddressesByValueAndLeasesAsText)
{
    AlwaysAnswer(Host.ConnectSelected().Remote, 0x112,
                 Hex("00000000 | 0A00000A 0A1B2C3D4E5F 0002 0003 00000009 | 0A000009 020000000002 0004 0000 0000000A"));
    QWidget& page = Host.Open<TModuleBasicsDhcpEntry>();
    auto& list = Find<QAbstractItemView>(page, "Client Entries");
    Screenshot(Host.Window(), "Client Entries");
    EXPECT_TRUE(Shows(page, "Total 2 client entries:"));
    EXPECT_THAT(RowTexts(list), ElementsAre("1|10.0.0.10|0a:1b:2c:3d:4e:5f|Dynamic |Dhcp|9",
                                            "2|10.0.0.9|02:00:00:00:00:02|Dbase   |Unassigned|10"));
    for (const char* column : {"", "IP Address", "Lease"})
    {
        ClickHeader(list, column);
        EXPECT_THAT(ColumnTexts(list, 0), ElementsAre("2", "1")) << column;
    }
}

TEST_F(SystemPages, PortBindingsSkipPlaceholdersButCoverEveryPort)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 40});
    remote.State<Lab::TPortLayout>().Placeholders = {1};
    QWidget& page = Host.Open<TModuleBasicsDhcpPortIp>();
    auto& ports = Find<QAbstractItemView>(page, "Ports");
    for (const auto& [port, address] :
         TEntries{{"Port.39", "10.0.0.40"}, {"Port.01", "127.0.0.1"}, {"Port.02", "10.0.0.3"}})
    {
        ClickRow(ports, port);
        Type(page, "IP Address", address);
    }
    Screenshot(Host.Window(), "Port and IP Binding");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x114), ElementsAre(Zeros(8) + Hex("0A000003") + Zeros(36 * 4) + Hex("0A000028")));
    EXPECT_EQ(RowTexts(ports).at(1), "Port.02|10.0.0.3");

    remote.Faults.Status[0x200] = 9;
    Host.Select({&device});
    EXPECT_EQ(RowTexts(ports).at(39), "Port.40|10.0.0.40");
}

} // namespace
