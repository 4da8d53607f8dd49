#include "harness/PageTest.h"
#include "tools/status/StatusFrame.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"
#include "uisupport/RecordingSpeaker.h"

#include <QSignalSpy>

#include <set>

using namespace Operator;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

constexpr int StatusQuery = 6;

class StatusMonitor : public TPageTest
{
protected:
    StatusMonitor() { Host.Open(Page); }

    TLabPair Watch(const Lab::TModel& model = {}, const Lab::TPlace& place = {})
    {
        const TLabPair pair = Host.Connect(model, place);
        Page.Server().AddDevice(&pair.Device);
        return pair;
    }

    QStringList Statuses() { return ColumnTexts(List, 5); }
    QColor Color(int row) { return List.model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(); }

    TRecordingSpeaker Speaker;
    TStatusSettings Settings;
    TRecordingOwner FindHook;
    TStatusFrame Page{Settings, Host.Settings, FindHook};
    QAbstractItemView& List = Find<QAbstractItemView>(Page, "Monitored devices");
};

TEST_F(StatusMonitor, ShowsEveryKindOfTroubleAndItsEnd)
{
    auto silent = Watch(), refusing = Watch(), moved = Watch(), faulty = Watch({.PortNum = 32}), healthy = Watch();
    Page.Server().AddDevice(&healthy.Device);
    EXPECT_EQ(RowTexts(List).last(), "5|10.20.1.5|02:4C:42:00:00:05|Lab Switch|(No response yet)|Online");

    silent.Remote.Faults.Silent = true;
    refusing.Remote.Faults.Status[StatusQuery] = 7;
    moved.Device.SetIp(moved.Remote.Ip = Lab::Ip(10, 20, 9, 9));
    faulty.Remote.PowerFaults = 0b110;
    faulty.Remote.Ports[0].Alarm = faulty.Remote.Ports[31].Alarm = true;
    Host.Advance(19s);
    EXPECT_EQ(Statuses().first(), "Online");
    Host.Advance(2s);
    EXPECT_THAT(Statuses(), ElementsAre("Offline", "Online/query fail", "Online/IP different",
                                        "Online/power2 fail/power3 fail/port 1,32 fail", "Online"));
    EXPECT_THAT((std::vector{Color(0), Color(1), Color(2), Color(3), Color(4)}),
                ElementsAre(QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255), QColor(0, 102, 255), QColor()));
    EXPECT_EQ(ColumnTexts(List, 1)[2], "Original: 10.20.1.3, Now: 10.20.9.9");
    EXPECT_TRUE(silent.Device.HasState(Intp::dsOffline));
    EXPECT_EQ(Page.Server().GetStatus(&faulty.Device), Status::sfFault);
    EXPECT_TRUE(List.model()
                    ->index(0, 3)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains("IP Address: 10.20.1.1\nMAC Address: 02:4C:42:00:00:01\nModel: Lab Switch\n"
                              "Last Reported Time: (No response yet)\nStatus: Offline"));
    Host.Window().resize(1150, 500);
    Screenshot(Host.Window(), "status-monitor");

    silent.Remote.Faults = refusing.Remote.Faults = {};
    Host.Advance(1min);
    EXPECT_THAT(Statuses().mid(0, 2), ElementsAre("Online", "Online"));
    EXPECT_FALSE(silent.Device.HasState(Intp::dsOffline));
}

// The time is kept in UTC and shown in the workstation's own zone.
TEST_F(StatusMonitor, ShowsTheLastReportInLocalTime)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "XYZ-5");
    Watch();
    Host.Advance(11s);
    const QString shown = ColumnTexts(List, 4).at(0);
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_THAT(shown, testing::AnyOf(Ui::DateTimeText(now), Ui::DateTimeText(now.addSecs(-1))));
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
}

// A poll changes every row, and the list is drawn again for the rows in sight only, a few times a second. A row out
// of sight is drawn as it is once it comes into view.
TEST_F(StatusMonitor, RedrawsTheRowsInSightSoonAfterTheirReplies)
{
    for (int i = 0; i < 40; ++i)
        Watch();
    Host.Window().resize(900, 400);
    Host.Advance(9s);
    QSignalSpy redrawn(List.model(), &QAbstractItemModel::dataChanged);
    const auto rowsRedrawn = [&] {
        std::set<int> rows;
        for (const QList<QVariant>& change : redrawn)
            rows.insert(change.at(0).toModelIndex().row());
        redrawn.clear();
        return rows;
    };
    const int lastInSight = List.indexAt({0, List.viewport()->height() - 1}).row();
    ASSERT_GT(lastInSight, 0);
    ASSERT_LT(lastInSight, 30);

    Host.Advance(1s + 100ms);
    ASSERT_NE(ColumnTexts(List, 4).last(), "(No response yet)");
    EXPECT_TRUE(rowsRedrawn().empty());
    Host.Advance(200ms);
    std::set<int> inSight;
    for (int row = 0; row <= lastInSight; ++row)
        inSight.insert(row);
    EXPECT_EQ(rowsRedrawn(), inSight);

    // Another poll while the page is away; it is drawn whole when it is shown again.
    Host.Window().hide();
    Host.Advance(6s);
    EXPECT_TRUE(rowsRedrawn().empty());
}

TEST_F(StatusMonitor, LostRepliesNeverShowOfflineButSilenceStillDoes)
{
    auto [device, remote] = Watch();
    int queries = 0;
    remote.Faults.LoseRequest = [&](const Lab::TRequest& request) {
        return request.Command == StatusQuery && ++queries % 3 == 0;
    };
    bool wasOffline = false;
    for (int second = 0; second < 600; ++second)
    {
        Host.Advance(1s);
        wasOffline |= Page.Server().GetStatus(&device) != 0;
    }
    EXPECT_FALSE(wasOffline);

    remote.Faults.Silent = true;
    Host.Advance(21s);
    EXPECT_THAT(Statuses(), ElementsAre("Offline"));
}

// A poll waits for as long as the send queue is long, and for a discovery 20 s at most from when it fell due.
TEST_F(StatusMonitor, APollHeldForTheQueueWaitsNoLongerForADiscovery)
{
    auto [device, remote] = Watch();
    bool isSending = true;
    Page.HoldPollsWhile([] { return true; });
    Page.HoldPollsWhileSending([&] { return isSending; });
    Host.Advance(70s);
    EXPECT_EQ(remote.Count(StatusQuery), 0u);

    isSending = false;
    Host.Advance(1s);
    EXPECT_EQ(remote.Count(StatusQuery), 1u);
}

TEST_F(StatusMonitor, ProbesByTheWholeTypeWord)
{
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {6}}, {3, {6, 11, 15}}, {14, {6, 11, 15, 13}}, {18, {6, 12}}, {7, {6, 12, 14}}, {16, {6, 14}}, {0x103, {6}},
    };
    Host.Settings.StateBannerEnabled = false;
    for (const auto& [type, commands] : cases)
    {
        Page.Reset(true);
        Watch({.Type = type});
        Host.TakeCommands();
        Host.Click("Refresh");
        EXPECT_EQ(Host.TakeCommands(), commands) << type;
    }
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("1"));

    // A device that left the registry comes back, and the front panel's lamps are read first.
    Host.Settings.StateBannerEnabled = true;
    Intp::DeleteAllDevices();
    Host.Click("Refresh");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(10, 6));
    EXPECT_EQ(Host.GetAllDevices().at(0)->GetIp(), Host.Plant.Devices.back().Ip);
}

TEST_F(StatusMonitor, KeepsPollingWhateverIsTyped)
{
    auto [device, remote] = Watch();
    Type(Page, "Query Period", "0");
    EXPECT_EQ(TextOf(Page, "Query Period"), "1");
    Type(Page, "Query Period", "x2.");
    EXPECT_EQ(TextOf(Page, "Query Period"), "2.");
    Type(Page, "Query Timeout", "200000000099");
    EXPECT_EQ(Settings.Timeout, 2'000'000'000);
    remote.Faults.Ignored = {StatusQuery};
    Host.Advance(31s);
    EXPECT_EQ(remote.Count(StatusQuery), 14u);
    EXPECT_THAT(Statuses(), ElementsAre("Online"));
    EXPECT_THAT(Desktop.Texts(), ElementsAre());
}

TEST_F(StatusMonitor, SortsOnlyOnAClickAndDeletesWhatIsSelected)
{
    Watch({}, {.Ip = Lab::Ip(10, 20, 1, 100)});
    const Intp::TMacAddr doomed = Watch({}, {.Ip = Lab::Ip(10, 20, 1, 9)}).Device.GetMac();
    auto last = Watch({}, {.Ip = Lab::Ip(10, 20, 1, 20)});
    EXPECT_FALSE(IsEnabled(Page, "Delete Selected Devices"));
    ClickHeader(List, "Beep Alarm");
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("3", "2", "1"));
    ClickRow(List, "2");
    ClickHeader(List, "IP");
    Watch({}, {.Ip = Lab::Ip(10, 20, 1, 2)});
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("2", "3", "1", "4"));

    ClickRow(List, "1", Qt::ControlModifier);
    Page.Refresh(true);
    Click(Page, "Delete Selected Devices");
    EXPECT_EQ(Intp::GetDevice(doomed), nullptr);
    last.Remote.PowerFaults = 1;
    Host.Advance(21s);
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("3", "4"));
    EXPECT_THAT(Statuses(), ElementsAre("Online/power1 fail", "Online"));
}

TEST_F(StatusMonitor, AlarmSoundsForFailuresOnly)
{
    auto [device, remote] = Watch();
    SetChecked(Page, "Beep Alarm");
    device.SetIp(remote.Ip = Lab::Ip(10, 20, 9, 9));
    Host.Advance(20s);
    EXPECT_EQ(Speaker.Starts + Speaker.Beeps, 0);

    remote.PowerFaults = 1;
    Host.Advance(20s);
    EXPECT_EQ(Speaker.Playing, Ui::ProgramFile("beep.wav"));
    EXPECT_EQ(Speaker.Starts + Speaker.Beeps, 1);
    // The program's own sound stays named without its folder, which may move.
    EXPECT_EQ(TextOf(Page, "Sound file"), Ui::ProgramFile("beep.wav"));
    EXPECT_EQ(Settings.SoundFile, "beep.wav");

    Desktop.WillChoose("/sounds/broken.mp3");
    Speaker.CannotPlay = true;
    Click(Page, "Open");
    Host.Advance(4s);
    EXPECT_EQ(Speaker.Playing, "/sounds/broken.mp3");
    EXPECT_EQ(Speaker.Beeps, 2);

    Settings.SoundFile.clear();
    Host.Advance(4s);
    EXPECT_EQ(Speaker.Beeps, 2);

    Speaker.CannotPlay = false;
    SetChecked(Page, "Sound filename defined by user", false);
    Host.Advance(4s);
    EXPECT_EQ(Speaker.Playing, "");
    EXPECT_EQ(Speaker.Beeps, 4);

    SetChecked(Page, "Beep Alarm", false);
    Host.Advance(4s);
    EXPECT_EQ(Speaker.Beeps, 4);
}

// As an earlier run wrote it, or as the operator chose it from the program folder, the program's own sound is kept
// without that folder, which may move; another file is kept as chosen.
TEST_F(StatusMonitor, KeepsTheProgramsOwnSoundWithoutItsFolder)
{
    const QString own = Ui::ProgramFile("beep.wav");
    Settings.SoundFile = own;
    Page.Notify(nullptr, ncSelect, 0);
    EXPECT_EQ(Settings.SoundFile, "beep.wav");
    EXPECT_EQ(TextOf(Page, "Sound file"), own);

    for (const auto& [chosen, kept] : {std::pair<QString, QString>{"/sounds/alarm.mp3", "/sounds/alarm.mp3"},
                                       {own, "beep.wav"},
                                       {"/sounds/beep.wav", "/sounds/beep.wav"}})
    {
        Desktop.WillChoose(chosen);
        Click(Page, "Open");
        EXPECT_EQ(Settings.SoundFile, kept);
        EXPECT_EQ(TextOf(Page, "Sound file"), chosen);
    }
}

TEST_F(StatusMonitor, ASuccessorThatHasARowKeepsIt)
{
    Status::TMonitor::TObserver nobody;
    Status::TMonitor monitor(Settings, Host.Settings, nobody);
    auto old = Host.Connect(), successor = Host.Connect();
    const Intp::TMacAddr oldMac = old.Device.GetMac();
    monitor.AddDevice(&old.Device);
    monitor.AddDevice(&successor.Device);
    monitor.ReplaceDevice(oldMac, successor.Device.GetMac());
    ASSERT_EQ(monitor.Rows().size(), 1u);
    EXPECT_EQ(monitor.Rows()[0].RowNumber, 2);
    EXPECT_EQ(Intp::GetDevice(oldMac), nullptr);
}

} // namespace

// A row's device comes back only within the registry's limit, in the place of an entry that nobody sees.
TEST_F(StatusMonitor, ARowsDeviceComesBackInThePlaceOfAnEntryNobodySees)
{
    Watch();
    for (const bool isFullOfListed : {true, false})
    {
        Intp::DeleteAllDevices();
        for (uint32_t number = 0; Intp::RegisteredDeviceCount() < Intp::MaxDevices; ++number)
        {
            const Intp::TMacAddr mac({2, 0x66, 0, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)});
            // As the main window keeps each device that it lists.
            if (Intp::TDevice* device = Intp::GetDevice(mac, true); isFullOfListed)
                device->Keep();
        }
        Host.TakeCommands();
        Host.Click("Refresh");
        EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
        EXPECT_EQ(Host.TakeCommands().empty(), isFullOfListed);
        EXPECT_EQ(Statuses().at(0), isFullOfListed ? "Offline" : "Online");
    }
}

// A row's device is watched, so no device that answers later takes its place: not before the first poll, nor once
// a poll has brought it back.
TEST_F(StatusMonitor, ARowsDeviceKeepsItsPlaceInAFullRegistry)
{
    const Intp::TMacAddr watched = Watch().Device.GetMac();
    uint32_t next = 0;
    const auto answerFinds = [&next] {
        for (const uint32_t last = next + Intp::MaxDevices; next < last; ++next)
            Intp::AdmitDevice(Intp::TMacAddr({2, 0x66, 0, uint8_t(next >> 16), uint8_t(next >> 8), uint8_t(next)}),
                              Intp::TAdmission::Answered);
    };
    answerFinds();
    EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
    EXPECT_TRUE(Intp::GetDevice(watched));

    Intp::DeleteDevice(watched);
    Host.Click("Refresh");
    ASSERT_TRUE(Intp::GetDevice(watched));
    answerFinds();
    EXPECT_TRUE(Intp::GetDevice(watched));
}
