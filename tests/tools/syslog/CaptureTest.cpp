#include "tools/syslog/Capture.h"
#include "support/Cable.h"
#include "tools/syslog/SyslogForm.h"
#include "tools/syslog/SyslogFrame.h"
#include "transport/Frame.h"
#include "ui/ProgramFolder.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"
#include "uisupport/SyslogFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace Operator;

namespace
{

constexpr uint32_t DeviceIp = 0xC0A80114;

class SyslogCapture : public testing::Test
{
protected:
    SyslogCapture()
    {
        Ui::SetProgramFolder(Folder.path());
        Page.Notify(nullptr, ncSelect, 0);
    }

    ~SyslogCapture() override { Ui::SetProgramFolder({}); }

    static std::vector<uint8_t> Frame(const QString& text, Intp::TMacAddr to, uint16_t port = 514)
    {
        const std::string bytes = text.toStdString();
        return BuildFrame({{Intp::TMacAddr({2, 0, 0, 0, 1, 1}), DeviceIp, 514},
                           {to, 0xC0A8010A, port},
                           std::vector<uint8_t>(bytes.begin(), bytes.end())},
                          0);
    }

    QTemporaryDir Folder;
    Ui::TTimerDriver RealTime;
    TCable Cable{1};
    TSyslogSettings Settings{.ServerEnabled = true, .Threshold = 100};
    TSyslogFrame Page{Settings};
    Syslog::TCapture Capture{Page.Store()};
    QAbstractItemView& List = Find<QAbstractItemView>(Page, "Syslog messages");
};

TEST_F(SyslogCapture, ABurstIsArchivedWholeAndInOrder)
{
    const QString headers[] = {"<13>Jan 15 10:20:30 sw1 ", "<13>Jan 15 10:", "<99999999999>", "\x02&"};
    QStringList expected;
    for (int i = 0; i < 250; ++i)
    {
        const QString text = headers[i % 4] + QString("number_%1").arg(i);
        expected << (i % 4 == 0 ? text.section(' ', -1) : QString(text).replace('\x02', QChar(0xFFFD)));
        const std::vector<uint8_t> frame = Frame(text, Cable.Mac);
        Cable.FarEnd().Send(frame);
        // None of these is a message.
        Cable.FarEnd().Send(std::span(frame).first(frame.size() - 1));
        Cable.FarEnd().Send(Frame(text, Intp::TMacAddr::Broadcast()));
        Cable.FarEnd().Send(Frame(text, Cable.Mac, 515));
    }
    ASSERT_TRUE(WaitFor([&] { return ColumnTexts(List, 8).join(" ").endsWith(WithIsolates("number_249}")); }));
    EXPECT_EQ(ColumnTexts(List, 0).size(), 50);
    QStringList archived;
    for (const TSyslogFile& file : ReadSyslogArchive())
        archived << file["Message"];
    EXPECT_EQ(ReadSyslogArchive().size(), 3u);
    EXPECT_EQ(archived, expected);

    EXPECT_EQ(Page.GetSummary(DeviceIp).Unread, 50);
    DoubleClickRow(List, 4);
    EXPECT_EQ(TextOf(Find<TSyslogForm>(Page), "Event ID"), "5");
    EXPECT_EQ(Page.GetSummary(DeviceIp).Unread, 0);
}

TEST_F(SyslogCapture, UnderstandsTheSystemsLogger)
{
    // Whatever is sent to this address enters the cable at its far end.
    RunIp("route add 10.99.0.1 dev cable1-far");
    RunIp("neighbour add 10.99.0.1 dev cable1-far lladdr " + Cable.Mac.ToString());
    ASSERT_EQ(QProcess::execute("logger", {"--rfc3164", "--udp", "--server", "10.99.0.1", "--port", "514", "--priority",
                                           "daemon.crit", "--tag", "lab", "fan stopped"}),
              0);
    ASSERT_TRUE(WaitFor([&] { return !Rows(List).empty(); }));
    QStringList row = Rows(List).front();
    row.remove(3, 3);
    EXPECT_EQ(row.join('|'), WithIsolates("1|system daemons|Critical|{ }|{ }|{lab: fan stopped}"));
}

} // namespace
