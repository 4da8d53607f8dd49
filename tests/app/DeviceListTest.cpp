#include "app/devicelist/DeviceListCommands.h"

#include "ProgramFiles.h"
#include "app/devicelist/DeviceListFile.h"
#include "netutil/Address.h"
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Discovery.h"
#include "support/PeakMemory.h"
#include "support/TestStation.h"

#include <fstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace
{

// The key of "abc" is 0x98500190, from the MD5 digest 90 01 50 98 ...; reversed and signed it is negative.
constexpr char OneDevice[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Config>
  <Devices>
    <Device MacAddr="02:00:5E:0A:0B:0C" Type="-1878962024" Address="192.168.10.1"/>
  </Devices>
</Config>
)";

class DeviceList : public TProgramFiles
{
protected:
    void Choose(const std::string& text) { m_Desktop.WillChoose(Write("Device.xml", text)); }
    bool OldDeviceExists() const { return Intp::GetDevice(m_OldDevice) != nullptr; }

    TTestStation m_Station;
    Intp::TMacAddr m_OldDevice = m_Station.AddDevice().GetMac();
    TSettings m_Settings;
    Intp::TDeviceList m_Listed;
    bool m_PageLeaves = true;
    std::vector<bool> m_MonitorClears;
    std::vector<std::pair<uint32_t, TByteVector>> m_Queue;
    TDeviceListCommands m_Commands{
        m_Settings,
        {.ListedDevices = [this] { return m_Listed; },
         .SelectRoot = [this] { return m_PageLeaves; },
         .ExpectDevices = [this](bool clearMonitor) { m_MonitorClears.push_back(clearMonitor); },
         .PushReply = [this](uint32_t ip, TByteVector datagram) { m_Queue.emplace_back(ip, std::move(datagram)); }}};
};

// The devices as "MAC type address", or "refused".
std::string Describe(const std::optional<std::vector<TListedDevice>>& devices)
{
    if (!devices)
        return "refused";
    std::string text;
    for (const TListedDevice& device : *devices)
        text += (text.empty() ? "" : "; ") + device.Mac.ToString() + " " +
                std::to_string(static_cast<int32_t>(device.TypeId)) + " " + IpToText(device.Address);
    return text;
}

std::string Utf16(std::string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text)
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// "02:00:00:00:00:01", "02:00:00:00:00:02"... by number.
std::string MacOf(int number)
{
    return Intp::TMacAddr({0x02, 0x00, 0x00, static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 8),
                           static_cast<uint8_t>(number)})
        .ToString();
}

std::string Entry(int number, int type, uint32_t address)
{
    return R"(<Device MacAddr=")" + MacOf(number) + R"(" Type=")" + std::to_string(type) + R"(" Address=")" +
           IpToText(address) + R"("/>)";
}

} // namespace

TEST_F(DeviceList, AFileIsReadByTheseRules)
{
    constexpr char First[] = R"(<Device MacAddr="02:00:00:00:00:01" Type="1" Address="10.0.0.1"/>)";
    const std::string firstFile = std::string("<Config><Devices>") + First + "</Devices></Config>";
    const std::string firstRead = "02:00:00:00:00:01 1 10.0.0.1";
    const struct
    {
        std::string Text;
        std::string Read;
    } cases[] = {
        {OneDevice, "02:00:5E:0A:0B:0C -1878962024 192.168.10.1"},
        // Where the devices are: the first "Devices" right below a root of any name.
        {R"(<x:Any xmlns:x="urn:a"><Other/><Devices>)" + std::string(First) +
             R"(</Devices><Devices><Device MacAddr="bad"/></Devices></x:Any>)",
         firstRead},
        {std::string("<Config><Group><Devices>") + First + "</Devices></Group></Config>", ""},
        {std::string("<Devices>") + First + "</Devices>", ""},
        {R"(<Config xmlns:n="urn:a"><n:Devices><Device MacAddr="02:00:00:00:00:01"/></n:Devices></Config>)", ""},
        {"<Config><Devices>only text</Devices></Config>", ""},
        {"<Config/>", ""},
        // What a device is: any element, whatever it holds; what lies between devices does not count.
        {R"(<Config><Devices> text <!-- note --><?pi x?><![CDATA[<Device/>]]>)"
         R"(<Switch MacAddr="02:00:00:00:00:09"><Device MacAddr="bad"/><a><b><c><d><e><f><g/></f></e></d></c></b></a>)"
         R"(</Switch></Devices></Config>)",
         "02:00:00:00:00:09 0 0.0.0.0"},
        // Which attributes: in any order, blanks around them ignored, prefixed ones not theirs.
        {R"(<Config xmlns:p="urn:a"><Devices><Device Address=" 10.0.0.7 " p:MacAddr="bad" Type=" $1F "
             MacAddr="2:0:0:0:a:B" Other="x"/></Devices></Config>)",
         "02:00:00:00:0A:0B 31 10.0.0.7"},
        {R"(<Config><Devices><Device MacAddr="02:00:00:00:00:01" Type="0xFFFFFFFF" Address="10.0.0.&#50;"/>)"
         R"(<Device MacAddr="02:00:00:00:00:02:33" Type="-2147483648"/><Device/><Device Address="10.0.0.3"/>)"
         R"(<Device MacAddr="FF:FF:FF:FF:FF:FF" Type="2147483647"/></Devices></Config>)",
         "02:00:00:00:00:01 -1 10.0.0.2; 02:00:00:00:00:02 -2147483648 10.0.0.2; 00:00:00:00:00:00 0 10.0.0.2; "
         "00:00:00:00:00:00 0 10.0.0.3; FF:FF:FF:FF:FF:FF 2147483647 10.0.0.3"},
        // A DTD's own entities are expanded.
        {R"(<!DOCTYPE Config [<!ENTITY net "10.0.0">]><Config><Devices><Device Address="&net;.4"/></Devices></Config>)",
         "00:00:00:00:00:00 0 10.0.0.4"},
        // Other encodings.
        {Utf16(firstFile, false), firstRead},
        {Utf16(firstFile, true), firstRead},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Config><Devices><Device Name=\"\xE9\" "
         "MacAddr=\"02:00:00:00:00:01\" Type=\"1\" Address=\"10.0.0.1\"/></Devices></Config>",
         firstRead},
        {"\xEF\xBB\xBF" + firstFile, firstRead},
        {std::string("<Config><Devices>") + First + "<Device Name=\"\xE9\"/></Devices></Config>", "refused"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Config><Devices><Device Name=\"\xE9\" "
         "MacAddr=\"02:00:00:00:00:01\" Type=\"1\" Address=\"10.0.0.1\"/></Devices></Config>",
         "refused"},
        // A bad value in any device refuses the whole file.
        {R"(<Config><Devices><Device MacAddr=""/></Devices></Config>)", "refused"},
        {R"(<Config><Devices><Device Type="1.5"/></Devices></Config>)", "refused"},
        {R"(<Config><Devices><Device Address=""/></Devices></Config>)", "refused"},
        // So does a file that is not well-formed to its end, wherever the fault lies.
        {"", "refused"},
        {"  \n", "refused"},
        {R"(<?xml version="1.0"?>)", "refused"},
        {"devices", "refused"},
        {std::string("<Config><Devices>") + First + "</Devices>", "refused"},
        {firstFile + "trailing", "refused"},
        {std::string("<Config><Devices>") + First + "</Devices><Other><a><b><c><d><e><f><g><h><i></j>" +
             "</i></h></g></f></e></d></c></b></a></Other></Config>",
         "refused"},
        {std::string("<Config><Devices>") + First + R"(<Device MacAddr="02:00:00:00:00:02" MacAddr="x"/>)" +
             "</Devices></Config>",
         "refused"},
        {R"(<Config><Devices><Device Address="&undeclared;"/></Devices></Config>)", "refused"},
        {R"(<?xml version="1.0" encoding="no-such-encoding"?><Config/>)", "refused"},
    };
    for (const auto& [text, read] : cases)
    {
        const QString path = Write("List.xml", text);
        EXPECT_EQ(Describe(ReadDeviceList(path.toStdString())), read) << text;
    }

    EXPECT_EQ(Describe(ReadDeviceList(m_Folder.filePath("missing.xml").toStdString())), "refused");
    EXPECT_EQ(Describe(ReadDeviceList(m_Folder.path().toStdString())), "refused");
}

// Past the cap, the registry would take no more devices, and an entry for one that it holds would only update it.
TEST_F(DeviceList, AFileGivesNoMoreDevicesThanTheRegistryTakesAndEachAsItsLastEntrySays)
{
    constexpr int Cap = Intp::MaxDevices;
    std::string text = R"(<Config><Devices><Device Type="5"/>)";
    for (int number = 1; number <= Cap + 1; ++number)
        text += Entry(number, 1, 0x0A000001);
    text += R"(<Device MacAddr="02:00:00:00:00:02" Type="2" Address="10.0.0.2"/><Device Address="10.0.0.9"/>)"
            R"(<Device MacAddr="02:00:00:00:00:01"/><Device MacAddr="02:00:00:00:00:02" Type="3" Address="10.0.0.3"/>)"
            R"(<Device MacAddr="FF:FF:FF:FF:FF:FF"/></Devices></Config>)";
    const QString path = Write("List.xml", text);

    const std::vector<TListedDevice> devices = ReadDeviceList(path.toStdString()).value();

    // The first entries stand, so that what each did before a later entry came still happens. Past them, a device's
    // last entry takes the place where the device is first named, and an entry that is not kept still hands its
    // address on to the next.
    ASSERT_EQ(devices.size(), Cap + 3);
    EXPECT_EQ(Describe(std::vector(devices.begin(), devices.begin() + 3)),
              "00:00:00:00:00:00 5 0.0.0.0; 02:00:00:00:00:01 1 10.0.0.1; 02:00:00:00:00:02 1 10.0.0.1");
    EXPECT_EQ(Describe(std::vector(devices.end() - 4, devices.end())),
              MacOf(Cap - 1) + " 1 10.0.0.1; " + MacOf(Cap) +
                  " 1 10.0.0.1; 02:00:00:00:00:02 3 10.0.0.3; 02:00:00:00:00:01 0 10.0.0.9");

    // A bad entry past the cap still refuses the file.
    text.insert(text.rfind("</Devices>"), R"(<Device MacAddr="bad"/>)");
    EXPECT_EQ(Describe(ReadDeviceList(Write("List.xml", text).toStdString())), "refused");
}

// The devices that the station holds count as well as those that a list names first, unless the list replaces them.
TEST_F(DeviceList, PastTheCapAnImportedListStillUpdatesTheDevicesThatTheStationHolds)
{
    constexpr int Cap = Intp::MaxDevices;
    // One more device than the station takes, and none of them the one that it holds, 02:00:00:00:00:01.
    std::string text = "<Config><Devices>";
    for (int number = 2; number <= Cap + 2; ++number)
        text += Entry(number, 1, 0x0A000001);
    text += R"(<Device MacAddr=")" + m_OldDevice.ToString() + R"(" Address="10.0.0.99"/></Devices></Config>)";
    const std::pair<uint32_t, TByteVector> update(0x0A000063,
                                                  MakeFindReply({.Mac = m_OldDevice, .Address = 0x0A000063}));

    Choose(text);
    m_Commands.Import();
    ASSERT_EQ(m_Queue.size(), Cap + 1);
    EXPECT_EQ(m_Queue.back(), update);

    m_Queue.clear();
    Choose(text);
    m_Commands.Load();
    EXPECT_EQ(m_Queue.size(), Cap);
}

// A hundred megabytes, as the program writes them.
TEST_F(DeviceList, AHugeFileIsReadInLittleMemory)
{
    constexpr int Entries = 1'200'000;
    constexpr std::size_t Bound = std::size_t{400} << 20;
    const std::filesystem::path path = m_Folder.filePath("Huge.xml").toStdString();
    {
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n  <Devices>\n";
        // Only the last three octets of the hardware address change, so that the entries are written in a moment.
        std::string entry = "    " + Entry(0, -1878962024, 0xC0A80A01) + "\n";
        const size_t octets = entry.find(MacOf(0)) + 9;
        for (int number = 1; number <= Entries; ++number)
            out << entry.replace(octets, 8, MacOf(number), 9, 8);
        out << "  </Devices>\n</Config>\n";
    }
    ASSERT_GT(std::filesystem::file_size(path), 100'000'000U);

    const TPeakMemory memory = MeasurePeakMemory(
        [&] {
            const auto devices = ReadDeviceList(path);
            return devices && devices->size() == Intp::MaxDevices &&
                   devices->back().Mac.ToString() == MacOf(Intp::MaxDevices);
        },
        Bound);

    EXPECT_TRUE(memory.Succeeded);
    EXPECT_LT(memory.Peak, Bound) << "before: " << memory.Before;
}

TEST_F(DeviceList, ALoadedDeviceReplacesTheListGetsItsTypeAndIsSavedAsItWasRead)
{
    const int type = Intp::TDeviceType::Register({.Name = "Listed"}, {"abc"});
    TRecordingOwner discovery;
    Intp::TSessionIntpFind::SetOwner(&discovery);
    Choose(OneDevice);

    m_Commands.Load();

    EXPECT_FALSE(OldDeviceExists());
    EXPECT_THAT(m_MonitorClears, ElementsAre(true));
    ASSERT_THAT(m_Queue, ElementsAre(Pair(0xC0A80A01, Hex("0000 0000 0014 02005e0a0b0c | 98500190 010aa8c0"))));
    Intp::DispatchPacket(m_Queue[0].first, m_Queue[0].second);
    m_Listed = {Intp::GetDevice(Intp::TMacAddr({0x02, 0x00, 0x5E, 0x0A, 0x0B, 0x0C}))};
    ASSERT_NE(m_Listed[0], nullptr);
    EXPECT_EQ(m_Listed[0]->GetTypeIndex(), type);

    m_Desktop.WillChoose(m_Folder.filePath("Saved.xml"));
    m_Commands.Save();
    EXPECT_EQ(Read("Saved.xml"), OneDevice);
}

TEST_F(DeviceList, ImportKeepsDevicesAndMonitorAndReadsAnyElementAsADevice)
{
    m_PageLeaves = false;
    Choose(R"(<Any><Devices> text <!-- note --><Device Address="10.0.0.7" Type="1" MacAddr="2:0:0:0:a:B"/>
              <Switch MacAddr="02:00:00:00:00:09"/></Devices><Devices><Device/></Devices></Any>)");

    m_Commands.Import();

    EXPECT_TRUE(OldDeviceExists());
    EXPECT_THAT(m_MonitorClears, ElementsAre(false));
    EXPECT_THAT(m_Queue, ElementsAre(Pair(0x0A000007, Hex("0000 0000 0014 020000000a0b | 01000000 0700000a")),
                                     Pair(0x0A000007, Hex("0000 0000 0014 020000000009 | 00000000 0700000a"))));
}

TEST_F(DeviceList, AFileWithoutDevicesEmptiesTheListHoweverDeepItNests)
{
    Choose((QString("<a>").repeated(100000) + QString("</a>").repeated(100000)).toStdString());

    m_Commands.Load();

    EXPECT_FALSE(OldDeviceExists());
    EXPECT_THAT(m_Desktop.Texts(), ElementsAre());
}

TEST_F(DeviceList, ADamagedFileOrABusyPageChangesNothing)
{
    for (const std::string rest :
         {R"(<Device MacAddr="02:00:00:00:01"/></Devices></Config>)",
          R"(<Device Type="2147483648"/></Devices></Config>)", R"(<Device Address="10.0.0.256"/></Devices></Config>)",
          "</Devices>", "</Devices></Config><Config/>"})
    {
        Choose(R"(<Config><Devices><Device MacAddr="02:00:00:00:00:09" Type="1" Address="10.0.0.9"/>)" + rest);
        m_Commands.Load();
        EXPECT_THAT(m_Desktop.TakeTexts(), ElementsAre("Failed to load config")) << rest;
    }
    m_Commands.LoadDefault();
    m_PageLeaves = false;
    Choose(OneDevice);
    m_Commands.Load();

    EXPECT_THAT(m_Desktop.Texts(),
                ElementsAre("Failed to load config", "Please wait until the running operation has finished."));
    EXPECT_TRUE(OldDeviceExists());
    EXPECT_TRUE(m_Queue.empty() && m_MonitorClears.empty());
}

TEST_F(DeviceList, EitherAnswerSavesTheDefaultListWhichLoadsWithoutDeleting)
{
    m_Listed = {Intp::GetDevice(m_OldDevice)};
    for (const Ui::TAnswer answer : {Ui::TAnswer::Ok, Ui::TAnswer::Cancel})
    {
        Write("DefaultDevice.xml", "");
        m_Desktop.WillAnswer(answer);
        m_Commands.SaveDefault();
        EXPECT_EQ(LoadSettings().StartLoad, answer == Ui::TAnswer::Ok);
        EXPECT_THAT(Read("DefaultDevice.xml"), HasSubstr(m_OldDevice.ToString()));
    }

    m_Commands.LoadDefault();

    EXPECT_TRUE(OldDeviceExists());
    EXPECT_THAT(m_MonitorClears, ElementsAre(true));
    EXPECT_EQ(m_Queue.size(), 1U);
}

TEST_F(DeviceList, AFailedSaveIsReported)
{
    m_Desktop.WillChoose(m_Folder.filePath("gone/Device.xml"));

    m_Commands.Save();

    EXPECT_THAT(m_Desktop.Texts(), ElementsAre("Failed to save config"));
}
