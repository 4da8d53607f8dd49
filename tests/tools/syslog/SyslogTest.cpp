#include "harness/PageTest.h"
#include "tools/syslog/SyslogForm.h"
#include "tools/syslog/SyslogFrame.h"
#include "ui/ProgramFolder.h"
#include "uisupport/SyslogFiles.h"

#include <QClipboard>
#include <QPointer>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace Operator;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

constexpr uint32_t Low = 0x0A000009;
constexpr uint32_t High = 0x0A00000A;
const std::string Header = "<12>Jan  5 10:20:30 sw1 ";

class TSyslogTest : public TPageTest
{
protected:
    TSyslogTest() { Ui::SetProgramFolder(Folder.path()); }
    ~TSyslogTest() override { Ui::SetProgramFolder({}); }

    QTemporaryDir Folder;
    TSyslogSettings Settings{.ServerEnabled = true, .Threshold = 100};
};

class SyslogArchive : public TSyslogTest
{
protected:
    void Receive(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Sent << QString("message %1").arg(Sent.size());
            Store.OnMessage(Low, Header + Sent.last().toStdString());
        }
        Host.Advance(2s);
    }

    // "day/name:entries"
    QStringList Files() const
    {
        QStringList files;
        for (const TSyslogFile& file : ReadSyslogArchive())
            files << file.Path.section('/', -2) + ':' + file["EventId"].last();
        return files;
    }

    static QStringList Archived()
    {
        QStringList messages;
        for (const TSyslogFile& file : ReadSyslogArchive())
            messages << file["Message"];
        return messages;
    }

    QDateTime Now{{2031, 3, 4}, {23, 59, 58}};
    Syslog::TStore Store{Settings, [this] { return Now.toSecsSinceEpoch(); }};
    QStringList Sent;
};

TEST_F(SyslogArchive, RollsOverAtTheThresholdAndAtMidnight)
{
    Receive(60);
    Receive(40);
    EXPECT_EQ(Store.Messages().size(), 100u);
    Receive(1);
    EXPECT_EQ(Store.Messages().at(0).EventId, 1);
    EXPECT_EQ(Store.GetSummary(Low).Total, 1);

    Settings.Threshold = 200;
    Receive(149);
    Settings.Threshold = 100;
    Receive(2);
    Now = Now.addSecs(3);
    Receive(3);
    EXPECT_THAT(Files(), ElementsAre("20310304/20310304235958.xls:100", "20310304/20310304235958_2.xls:150",
                                     "20310304/20310304235958_3.xls:2", "20310305/20310305000001.xls:3"));
    EXPECT_EQ(Archived(), Sent);
    EXPECT_EQ(Store.Messages().size(), 3u);
}

TEST_F(SyslogArchive, StaysWellFormedWhateverIsSent)
{
    Store.OnMessage(Low, "a</Message>&]]>\x01\r\n\t\xEF\xBF\xBF\xF0\x9F\x98\x80");
    Store.OnMessage(High, Header + "Port 1 Link Up\xFF");
    Store.OnMessage(High, Header + "Port 1\xF0\x9F\x98\x80 Link \xF0\x9F\x98\x80");
    Host.Advance(1s);
    const TSyslogFile file = ReadSyslogArchive().at(0);
    EXPECT_THAT(file["Message"], ElementsAre("a</Message>&]]>\uFFFD\r\n\t\uFFFD\U0001F600", " ", " "));
    EXPECT_THAT(file["Port"].mid(0, 2), ElementsAre(" ", "Port 1 "));
    EXPECT_THAT(file["Severity"], ElementsAre("Error", "Warning", "Warning"));
    EXPECT_THAT(file["Address"], ElementsAre("10.0.0.9", "10.0.0.10", "10.0.0.10"));
}

TEST_F(SyslogArchive, StartsANewFileWhenTheCurrentOneIsGoneOrChanged)
{
    Receive(99);
    QDir(Syslog::TArchive::Folder()).removeRecursively();
    Receive(5);
    QFile edited(ReadSyslogArchive().at(0).Path);
    ASSERT_TRUE(edited.open(QFile::Append | QFile::Unbuffered) && edited.write("<!-- seen -->"));
    Receive(1);
    EXPECT_THAT(Files(), ElementsAre("20310304/20310304235958.xls:5", "20310304/20310304235958_2.xls:1"));
    EXPECT_EQ(Store.Messages().size(), 105u);
    EXPECT_THAT(Desktop.Texts(), ElementsAre());
}

TEST_F(SyslogArchive, AFullDiskLosesNothingAndIsReportedOnce)
{
    Receive(1);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{400, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    Receive(150);
    Receive(100);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(Store.Messages().size(), 251u);
    EXPECT_THAT(Archived(), ElementsAre("message 0"));
    EXPECT_THAT(Desktop.Texts(),
                ElementsAre("Cannot write syslog file: " + Folder.filePath("syslog/20310304/20310304235958_2.xls")));

    Host.Advance(2s);
    EXPECT_EQ(Archived(), Sent);
    EXPECT_EQ(Store.Messages().size(), 251u);
}

class SyslogPage : public TSyslogTest
{
protected:
    SyslogPage()
    {
        Host.Open(Page);
        SetChecked(Page, "Auto Save", false);
        Page.Store().OnMessage(High, Header + "Port 3 link change, Link Down.");
        for (int i = 2; i <= 9; ++i)
            Page.Store().OnMessage(Low, "<134>Jan  5 10:20:30 sw1 web: admin login " + std::to_string(i));
        Page.Store().OnMessage(High, "Power 1 failed");
        Host.Advance(1s);
    }

    TSyslogFrame Page{Settings};
    QAbstractItemView& List = Find<QAbstractItemView>(Page, "Syslog messages");
};

TEST_F(SyslogPage, ListsAndSortsAsTextAndHidesWithoutTheSetting)
{
    QStringList first = Rows(List).front();
    first.remove(4, 2);
    EXPECT_EQ(first.join('|'), WithIsolates("1|user-level messages|Warning|10.0.0.10|{Port 3 }|{Link Down}|{ }"));
    EXPECT_FALSE(IsEnabled(Page, "Threshold Num"));
    EXPECT_TRUE(ReadSyslogArchive().empty());
    Host.Window().resize(1150, 500);
    Screenshot(Host.Window(), "syslog-page");

    ClickHeader(List, "Event ID");
    EXPECT_THAT(ColumnTexts(List, 0).mid(0, 3), ElementsAre("1", "10", "2"));
    ClickHeader(List, "Messages");
    EXPECT_EQ(ColumnTexts(List, 8).last(), WithIsolates("{Power 1 failed}"));
    ClickHeader(List, "Event ID");
    EXPECT_EQ(ColumnTexts(List, 0).first(), "9");

    Settings.ServerEnabled = false;
    Page.Notify(nullptr, 0, 0);
    EXPECT_TRUE(Shows(Page, "Syslog Server Disabled"));
    EXPECT_FALSE(List.isVisible());
    Screenshot(Host.Window(), "syslog-disabled");
}

TEST_F(SyslogPage, ClearsOnlyWhatWasSavedOrGivenUp)
{
    const auto clear = [&](Ui::TAnswer answer) {
        Desktop.WillAnswer(answer);
        Click(Page, "Clear");
        return Rows(List).size();
    };
    EXPECT_EQ(clear(Ui::TAnswer::Cancel), 10u);
    EXPECT_EQ(clear(Ui::TAnswer::Yes), 10u);
    Desktop.WillChoose(Folder.filePath("missing/a.xls"));
    EXPECT_EQ(clear(Ui::TAnswer::Yes), 10u);
    EXPECT_EQ(Desktop.Texts().last(), "Cannot write syslog file: " + Folder.filePath("missing/a.xls"));

    Desktop.WillChoose(Folder.filePath("a #1.xls"));
    EXPECT_EQ(clear(Ui::TAnswer::Yes), 0u);
    const TSyslogFile file(Folder.filePath("a #1.xls"));
    EXPECT_EQ(file["EventId"].join(' '), "2 3 4 5 6 7 8 9 1 10");
    EXPECT_EQ(file["Message"][8], "Port 3 link change, Link Down.");

    Desktop.WillChoose(file.Path);
    Click(Page, "Open Saved File");
    EXPECT_EQ(QUrl::fromUserInput(Desktop.Urls.value(0)).toLocalFile(), file.Path);

    Page.Store().OnMessage(Low, "again");
    Host.Advance(1s);
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("1"));
    EXPECT_EQ(clear(Ui::TAnswer::No), 0u);
}

TEST_F(SyslogPage, TheViewerStepsThroughOneSendersMessages)
{
    DoubleClickRow(List, 2);
    const QPointer viewer = &Find<TSyslogForm>(Page);
    EXPECT_EQ(viewer->windowTitle(), "10.0.0.9");
    EXPECT_EQ(std::pair(Page.GetSummary(Low).Unread, Page.GetSummary(High).Unread), std::pair(0, 2));
    EXPECT_EQ(TextOf(*viewer, "Event ID"), "3");
    Screenshot(*viewer, "syslog-viewer");

    Page.Store().Clear();
    Click(*viewer, "Previous");
    EXPECT_FALSE(IsEnabled(*viewer, "Previous"));
    Click(*viewer, "Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "web: admin login 2");
    ClickHeader(Find<QAbstractItemView>(*viewer, "Messages"), "Event ID");
    EXPECT_FALSE(IsEnabled(*viewer, "Next"));
    Click(*viewer, "Close");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(viewer.isNull());

    Page.OpenViewer(High);
    EXPECT_FALSE(IsEnabled(Find<TSyslogForm>(Page), "Copy"));
}

} // namespace
