// The status monitor and the syslog page in the main window, on the lab's wire and in real time.
#include "pages/SyslogServer.h"
#include "rig/Station.h"
#include "ui/ProgramFolder.h"
#include "uisupport/RecordingSpeaker.h"
#include "uisupport/SyslogFiles.h"

#include <gmock/gmock.h>

using namespace Operator;
using testing::ElementsAre;

namespace
{

class Monitoring : public testing::Test
{
protected:
    Monitoring()
    {
        Station.WriteFile("Setting.ini", "Period=1\nTimeOut=1\nBeepAlarm=1\n");
        Station.Start();
        Station.Discover();
        Station.Form().SelectPage("Status Monitor");
        ClickHeader(List(), "MAC Address");
        Trigger(List(), "Refresh");
    }

    QAbstractItemView& List() { return Find<QAbstractItemView>(Station.Form(), "Monitored devices"); }
    QStringList Column(int column) { return ColumnTexts(List(), column); }

    bool LooksOffline(const Lab::TDevice& remote)
    {
        return Station.NodeOf(remote).data(Qt::DecorationRole).value<QIcon>().cacheKey() ==
               Ui::Icon(Ui::TPicture::DeviceOffline).cacheKey();
    }

    TRecordingSpeaker Speaker;
    TStation Station;
    Lab::TDevice& First = Station.Plant.Add();
    Lab::TDevice& Second = Station.Plant.Add();
    Lab::TDevice& Third = Station.Plant.Add();
};

TEST_F(Monitoring, RaisesTheAlarmForFailuresButNotForLostReplies)
{
    Station.Wire().With([&] {
        First.Faults.Silent = true;
        Second.Ports[2].Alarm = true;
        Third.Faults.LoseReply = [replies = 0](Lab::TBytes&) mutable { return ++replies % 3 == 0; };
    });
    bool criedWolf = false;
    const auto shows = [&](const QStringList& statuses) {
        criedWolf |= Column(5)[2] != "Online";
        return Column(5) == statuses;
    };
    ASSERT_TRUE(WaitFor([&] { return shows({"Offline", "Online/port 3 fail", "Online"}); }));
    EXPECT_TRUE(LooksOffline(First));
    EXPECT_TRUE(WaitFor([&] { return Speaker.Playing == Ui::ProgramFile("beep.wav"); }));
    Screenshot(Station.Form(), "main-status-monitor");

    Station.Wire().With([&] { First.Faults.Silent = Second.Ports[2].Alarm = false; });
    ASSERT_TRUE(WaitFor([&] { return shows({"Online", "Online", "Online"}) && Speaker.Playing.isEmpty(); }));
    EXPECT_FALSE(LooksOffline(First));
    EXPECT_FALSE(criedWolf);
    EXPECT_THAT(Station.Desktop.Texts(), ElementsAre());
}

TEST_F(Monitoring, AReplacedDeviceLeavesTheTreeAndItsSuccessorTakesItsRow)
{
    const Lab::TDevice* successor = Station.Wire().With([&] {
        First.Faults.Silent = true;
        return &Station.Plant.Add(First.Model, {.Ip = First.Ip});
    });
    ASSERT_TRUE(WaitFor([&] { return Column(5)[0] == "Offline"; }));
    Click(Station.Form(), "Redetect The Replaced Error Devices");

    const TMainTreeModel& tree = Find<TMainTree>(Station.Form()).Model();
    ASSERT_TRUE(WaitFor([&] { return tree.FindDeviceNode(Intp::TMacAddr(successor->Mac)).isValid(); }));
    EXPECT_FALSE(tree.FindDeviceNode(Intp::TMacAddr(First.Mac)).isValid());
    EXPECT_THAT(Column(2), ElementsAre("02:4C:42:00:00:04", "02:4C:42:00:00:02", "02:4C:42:00:00:03"));
    EXPECT_THAT(Column(5), ElementsAre("Online", "Online", "Online"));
}

TEST_F(Monitoring, ImportKeepsTheRowsAndLoadStartsOver)
{
    const auto useList = [&](const QString& command) {
        Station.Desktop.WillChoose(Ui::ProgramFile("list.xml"));
        Station.Trigger(command);
    };
    useList("Save Device");
    useList("Import Device");
    EXPECT_EQ(Column(0).size(), 3);
    useList("Load Device");
    EXPECT_EQ(Column(0).size(), 0);
    EXPECT_TRUE(WaitFor([&] { return Column(0) == QStringList{"1", "2", "3"}; }));
}

TEST_F(Monitoring, SyslogIsKeptWhileItsPageIsDisabledAndIsOnDiskAtExit)
{
    ASSERT_TRUE(Station.Form().SelectPage("Syslog Events"));
    EXPECT_TRUE(Shows(Station.Form(), "Syslog Server Disabled"));
    Station.Wire().With([&] { Second.SetLink(3, false); });
    ASSERT_TRUE(WaitFor([&] { return Station.Form().GetSyslogServer()->GetSummary(Second.Ip).Unread == 1; }));
    Station.Stop();
    EXPECT_THAT(ReadSyslogArchive().at(0)["Link_State"], ElementsAre("Link Down"));
}

// The program's own sound is written without its folder, so that a moved program folder still plays it; a file that
// the operator chose is written as chosen.
TEST_F(Monitoring, ExitWritesTheSoundFileAsItWasGiven)
{
    EXPECT_EQ(TextOf(Station.Form(), "Sound file"), Ui::ProgramFile("beep.wav"));
    Station.Trigger("Exit");
    EXPECT_THAT(Station.ReadFile("Setting.ini"), testing::HasSubstr("\r\nFileName=beep.wav\r\n"));

    Station.Start();
    Station.Form().SelectPage("Status Monitor");
    Station.Desktop.WillChoose("/sounds/alarm.mp3");
    Click(Station.Form(), "Open");
    Station.Trigger("Exit");
    EXPECT_THAT(Station.ReadFile("Setting.ini"), testing::HasSubstr("\r\nFileName=/sounds/alarm.mp3\r\n"));
}

} // namespace
