#include "app/devicelist/DeviceListCommands.h"

#include "ProgramFiles.h"
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Discovery.h"
#include "support/TestStation.h"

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

} // namespace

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
