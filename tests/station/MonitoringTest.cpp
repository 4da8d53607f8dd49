// The status monitor and the syslog page in the main window, on the lab's wire and in real time.
#include "app/MainForm.h"
#include "app/ModelTable.h"
#include "lab/Wire.h"
#include "pages/SyslogServer.h"
#include "ui/ProgramFolder.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"
#include "uisupport/RecordingSpeaker.h"
#include "uisupport/ScriptedDesktop.h"
#include "uisupport/SyslogFiles.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace Operator;
using testing::ElementsAre;

namespace
{

class Monitoring : public testing::Test
{
protected:
    void SetUp() override
    {
        Ui::SetProgramFolder(Folder.path());
        ASSERT_TRUE(SaveSettings({.Status = {.Period = 1, .Timeout = 1, .BeepAlarm = true}}));
        ASSERT_TRUE(LoadModelTable(Lab::SampleModelTable()));
        ASSERT_TRUE(Window.emplace().Start());
        Window->resize(1500, 700);
        Discover();
    }

    void TearDown() override
    {
        Window.reset();
        Ui::SetProgramFolder({});
    }

    void Discover()
    {
        Trigger(*Window, "Discovery");
        ASSERT_TRUE(WaitFor([&] { return Column(0).size() == 3; }));
        ASSERT_TRUE(Window->SelectPage("Status Monitor"));
        ClickHeader(List(), "MAC Address");
        Trigger(List(), "Refresh");
    }

    QAbstractItemView& List() { return Find<QAbstractItemView>(*Window, "Monitored devices"); }
    QStringList Column(int column) { return ColumnTexts(List(), column); }

    bool LooksOffline(const Lab::TDevice& remote)
    {
        const QModelIndex node = Find<TMainTree>(*Window).Model().FindDeviceNode(Intp::TMacAddr(remote.Mac));
        return node.data(Qt::DecorationRole).value<QIcon>().cacheKey() ==
               Ui::Icon(Ui::TPicture::DeviceOffline).cacheKey();
    }

    QTemporaryDir Folder;
    TScriptedDesktop Desktop;
    TRecordingSpeaker Speaker;
    Ui::TTimerDriver RealTime;
    Lab::TPlant Plant;
    Lab::TDevice& First = Plant.Add();
    Lab::TDevice& Second = Plant.Add();
    Lab::TDevice& Third = Plant.Add();
    Lab::TWire Wire{Plant};
    std::optional<TMainForm> Window;
};

TEST_F(Monitoring, RaisesTheAlarmForFailuresButNotForLostReplies)
{
    Wire.With([&] {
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
    EXPECT_TRUE(WaitFor([&] { return Speaker.Playing == Folder.filePath("beep.wav"); }));
    Screenshot(*Window, "main-status-monitor");

    Wire.With([&] { First.Faults.Silent = Second.Ports[2].Alarm = false; });
    ASSERT_TRUE(WaitFor([&] { return shows({"Online", "Online", "Online"}) && Speaker.Playing.isEmpty(); }));
    EXPECT_FALSE(LooksOffline(First));
    EXPECT_FALSE(criedWolf);
    EXPECT_THAT(Desktop.Texts(), ElementsAre());
}

TEST_F(Monitoring, AReplacedDeviceLeavesTheTreeAndItsSuccessorTakesItsRow)
{
    const Lab::TDevice* successor = Wire.With([&] {
        First.Faults.Silent = true;
        return &Plant.Add(First.Model, {.Ip = First.Ip});
    });
    ASSERT_TRUE(WaitFor([&] { return Column(5)[0] == "Offline"; }));
    Click(*Window, "Redetect The Replaced Error Devices");

    const TMainTreeModel& tree = Find<TMainTree>(*Window).Model();
    ASSERT_TRUE(WaitFor([&] { return tree.FindDeviceNode(Intp::TMacAddr(successor->Mac)).isValid(); }));
    EXPECT_FALSE(tree.FindDeviceNode(Intp::TMacAddr(First.Mac)).isValid());
    EXPECT_THAT(Column(2), ElementsAre("02:4C:42:00:00:04", "02:4C:42:00:00:02", "02:4C:42:00:00:03"));
    EXPECT_THAT(Column(5), ElementsAre("Online", "Online", "Online"));
}

TEST_F(Monitoring, ImportKeepsTheRowsAndLoadStartsOver)
{
    const auto useList = [&](const QString& command) {
        Desktop.WillChoose(Folder.filePath("list.xml"));
        Trigger(*Window, command);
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
    ASSERT_TRUE(Window->SelectPage("Syslog Events"));
    EXPECT_TRUE(Shows(*Window, "Syslog Server Disabled"));
    Wire.With([&] { Second.SetLink(3, false); });
    ASSERT_TRUE(WaitFor([&] { return Window->GetSyslogServer()->GetSummary(Second.Ip).Unread == 1; }));
    Window.reset();
    EXPECT_THAT(ReadSyslogArchive().at(0)["Link_State"], ElementsAre("Link Down"));
}

} // namespace
