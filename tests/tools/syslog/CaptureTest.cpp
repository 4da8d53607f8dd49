#include "tools/syslog/Capture.h"
#include "lab/Wire.h"
#include "support/Cable.h"
#include "tools/syslog/SyslogForm.h"
#include "tools/syslog/SyslogFrame.h"
#include "transport/Frame.h"
#include "ui/ProgramFolder.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"
#include "uisupport/ScriptedDesktop.h"
#include "uisupport/SyslogFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <numeric>
#include <thread>

using namespace Operator;
using namespace std::chrono_literals;

namespace
{

constexpr uint32_t DeviceIp = 0xC0A80114;

class SyslogCapture : public testing::Test
{
protected:
    // Room for a few hundred short messages on their way to the page. Incomplete long ones wait a short time.
    explicit SyslogCapture(Syslog::TCapacity capacity = {.Arriving = 64 << 10, .Incomplete = {.Time = 2s}})
        : Page(Settings, capacity)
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

    // The counts of the holder's boxes, in order. The pattern's group is the count, or "a" or nothing for one.
    QList<int64_t> Told(const QString& pattern) const
    {
        QList<int64_t> counts;
        const QRegularExpression number(pattern);
        for (const QString& text : Desktop.Texts())
            if (const auto match = number.match(text); match.hasMatch())
                counts << std::max(match.captured(1).toLongLong(), 1ll);
        return counts;
    }

    QList<int64_t> LostOnArrival() const { return Told("so (\\d+|a) messages? ha(?:ve|s) been dropped on arrival"); }
    QList<int64_t> DroppedFromList() const
    {
        return Told("so the oldest (\\d*) ?messages? ha(?:ve|s) been dropped from its list");
    }
    QList<int64_t> LetGoIncomplete() const { return Told("so (\\d+|a) messages? ha(?:ve|s) been dropped incomplete"); }
    QList<int64_t> FramesDropped() const { return Told("so (\\d+|a) frames? ha(?:ve|s) been dropped\\."); }
    static int64_t Sum(const QList<int64_t>& counts) { return std::accumulate(counts.begin(), counts.end(), 0ll); }

    TScriptedDesktop Desktop;
    QTemporaryDir Folder;
    Ui::TTimerDriver RealTime;
    TCable Cable{1};
    TSyslogSettings Settings{.ServerEnabled = true, .Threshold = 100};
    TSyslogFrame Page;
    Syslog::TCapture Capture{Page.Store()};
    QAbstractItemView& List = Find<QAbstractItemView>(Page, "Syslog messages");
};

// The burst comes in parts, each taken in before the next is sent, so that the system never holds more of it than a
// hundred frames and has no cause to drop any, even beside other floods.
TEST_F(SyslogCapture, ABurstIsArchivedWholeAndInOrder)
{
    constexpr int Count = 250, Part = 25;
    const QString headers[] = {"<13>Jan 15 10:20:30 sw1 ", "<13>Jan 15 10:", "<99999999999>", "\x02&"};
    const uint64_t lostBefore = Cable.DroppedOnTheWay();
    QStringList expected;
    for (int i = 0; i < Count; ++i)
    {
        const QString text = headers[i % 4] + QString("number_%1").arg(i);
        expected << (i % 4 == 0 ? text.section(' ', -1) : QString(text).replace('\x02', QChar(0xFFFD)));
        const std::vector<uint8_t> frame = Frame(text, Cable.Mac);
        Cable.FarEnd().Send(frame);
        // None of these is a message.
        Cable.FarEnd().Send(std::span(frame).first(frame.size() - 1));
        Cable.FarEnd().Send(Frame(text, Intp::TMacAddr::Broadcast()));
        Cable.FarEnd().Send(Frame(text, Cable.Mac, 515));
        if (i % Part == Part - 1)
            ASSERT_TRUE(WaitFor([&] {
                const auto& messages = Page.Store().Messages();
                return !messages.empty() && messages.back().Message.endsWith(QString("number_%1").arg(i));
            })) << Cable.DroppedOnTheWay() - lostBefore
                << " frames dropped on the way";
    }
    const auto archived = [] {
        QStringList messages;
        for (const TSyslogFile& file : ReadSyslogArchive())
            messages << file["Message"];
        return messages;
    };
    // The archive is written a moment after the messages arrive, and the list too.
    ASSERT_TRUE(WaitFor([&] { return archived().size() == Count; })) << archived().size();
    EXPECT_EQ(archived(), expected);
    EXPECT_EQ(ReadSyslogArchive().size(), 3u);
    ASSERT_TRUE(WaitFor([&] { return ColumnTexts(List, 8).join(" ").endsWith(WithIsolates("number_249}")); }));
    EXPECT_EQ(ColumnTexts(List, 0).size(), 50);

    EXPECT_EQ(Page.GetSummary(DeviceIp).Unread, 50);
    DoubleClickRow(List, 4);
    EXPECT_EQ(TextOf(Find<TSyslogForm>(Page), "Event ID"), "5");
    EXPECT_EQ(Page.GetSummary(DeviceIp).Unread, 0);
}

// Capture goes on while the page is kept busy. What does not fit on the way to the page is told, once in each spell,
// and nothing else is lost.
TEST_F(SyslogCapture, MessagesRefusedWhileThePageIsBusyAreToldOncePerSpell)
{
    constexpr int Flood = 2000;
    Settings.AutoSave = false;
    int sent = 0;
    const auto flood = [&] {
        for (int i = 0; i < Flood; ++i)
            Cable.FarEnd().Send(
                Frame(QString("<13>Jan 15 10:20:30 sw1 %1 ").arg(sent++) + QString(200, 'x'), Cable.Mac));
        // Capture takes them all while nothing here lets the page take any in.
        std::this_thread::sleep_for(1s);
    };
    const auto told = [&] {
        int64_t count = 0;
        const QRegularExpression number("so (\\d+) messages have been dropped on arrival");
        for (const QString& text : Desktop.Texts())
            count += number.match(text).captured(1).toLongLong();
        return count;
    };
    const auto kept = [&] { return int64_t(Page.Store().Messages().size()); };

    flood();
    ASSERT_TRUE(WaitFor([&] { return Desktop.Texts().size() == 1 && told() + kept() == sent; }))
        << told() << " told, " << kept() << " kept";
    EXPECT_GT(told(), 0);
    EXPECT_EQ(Desktop.Texts()[0],
              QString("At most 0.0625 MiB of syslog messages can wait to be taken in while the program is busy, so %1 "
                      "messages have been dropped on arrival, neither listed nor archived. Arriving messages go on "
                      "being dropped until those waiting have been taken in.")
                  .arg(told()));

    // Once all that waited has arrived, the next spell is told anew.
    flood();
    ASSERT_TRUE(WaitFor([&] { return Desktop.Texts().size() == 2 && told() + kept() == sent; }))
        << told() << " told, " << kept() << " kept";
    EXPECT_EQ(sent, 2 * Flood);
    const auto& messages = Page.Store().Messages();
    EXPECT_TRUE(
        std::ranges::is_sorted(messages, {}, [](const auto& m) { return m.Message.section(' ', 0, 0).toInt(); }));
}

// A flood that goes on well past the first second of its spells, so that each is told while it goes on.
class SyslogFlood : public SyslogCapture
{
protected:
    SyslogFlood() : SyslogCapture({.Messages = 20'000, .Arriving = 4 << 20}) {}
};

// However fast the machine takes messages in, the flood goes on until the list has overflowed and the way to it has
// been full, each for long enough that its spell is told while the flood goes on.
TEST_F(SyslogFlood, WhatIsToldAndWhatIsKeptMakeUpAllThatWasSent)
{
    Settings.AutoSave = false;
    const std::vector<uint8_t> frame = Frame("<13>Jan 15 10:20:30 sw1 " + QString(300, 'x'), Cable.Mac);
    std::atomic<int64_t> sent = 0;
    std::atomic<bool> flooding = true, sending = true;
    // What the system drops before the frames reach the adapter is neither told nor kept.
    const uint64_t lostBefore = Cable.DroppedOnTheWay();
    std::jthread sender([&] {
        for (const auto end = std::chrono::steady_clock::now() + 150s;
             flooding && std::chrono::steady_clock::now() < end;)
            sent += Cable.FarEnd().Send(frame) == Platform::TSendResult::Sent;
        sent -= int64_t(Cable.DroppedOnTheWay() - lostBefore);
        sending = false;
    });
    const Syslog::TStore& store = Page.Store();
    const auto taken = [&] { return int64_t(store.Messages().size()) + store.Dropped(); };

    // The list goes on dropping after its first box, so that the box at its clearing has something to tell.
    const bool told = WaitFor(
        [&] {
            return !LostOnArrival().empty() && !DroppedFromList().empty() &&
                   store.Dropped() > DroppedFromList().front();
        },
        120s);
    flooding = false;
    ASSERT_TRUE(told) << LostOnArrival().size() << " told of arrival, " << DroppedFromList().size() << " of the list, "
                      << taken() << " taken in of " << sent;
    // Once all that waited has been taken in, the way to the list has told all that it lost, in one spell or more.
    ASSERT_TRUE(WaitFor([&] { return !sending && Sum(LostOnArrival()) + taken() == sent; }, 60s))
        << Sum(LostOnArrival()) << " lost on arrival, " << taken() << " taken in of " << sent;
    const int64_t kept = int64_t(store.Messages().size());
    Desktop.WillAnswer(Ui::TAnswer::No);
    Click(Page, "Clear");
    ASSERT_EQ(DroppedFromList().size(), 2) << "the list";
    EXPECT_THAT(LostOnArrival(), testing::Each(testing::Gt(0)));
    EXPECT_THAT(DroppedFromList(), testing::Each(testing::Gt(0)));
    EXPECT_EQ(Sum(LostOnArrival()) + Sum(DroppedFromList()) + kept, sent)
        << Sum(LostOnArrival()) << " lost on arrival, " << Sum(DroppedFromList()) << " dropped from the list, " << kept
        << " kept";
}

// What is let go before all its fragments came is told, once in each spell, and messages whole beside it still arrive.
TEST_F(SyslogCapture, LongMessagesLetGoIncompleteAreToldOncePerSpell)
{
    const auto fragments = [&](uint16_t identification, size_t size) {
        return Lab::BuildFragments({.From = {{2, 0, 0, 0, 1, 1}, DeviceIp, 514},
                                    .To = {Cable.Mac.Octets(), 0xC0A8010A, 514},
                                    .Payload = Lab::BytesOf("<13>Jan 15 10:20:30 sw1 " + std::string(size, 'x'))},
                                   identification);
    };
    Cable.FarEnd().Send(fragments(1, 3000).front());
    Cable.FarEnd().Send(fragments(2, 3000).front());
    for (const Lab::TBytes& frame : fragments(3, 4000))
        Cable.FarEnd().Send(frame);
    // A repeat of a fragment of a message that came whole is no message lost.
    Cable.FarEnd().Send(fragments(3, 4000).back());
    ASSERT_TRUE(WaitFor([&] { return Desktop.Texts().size() == 1; }, 10s));
    EXPECT_EQ(Desktop.Texts()[0], "A syslog message too long for one frame arrives in fragments, and at most 4 MiB of "
                                  "them can wait 2 seconds for the rest of their message, so 2 messages have been "
                                  "dropped incomplete, neither listed nor archived.");
    ASSERT_EQ(Page.Store().Messages().size(), 1u);
    EXPECT_EQ(Page.Store().Messages().front().Message, QString(4000, 'x'));

    // Once none waits, the next one begins a new spell.
    Cable.FarEnd().Send(fragments(4, 3000)[1]);
    ASSERT_TRUE(WaitFor([&] { return Desktop.Texts().size() == 2; }, 10s));
    EXPECT_THAT(Desktop.Texts()[1].toStdString(), testing::HasSubstr(", so a message has been dropped incomplete,"));
}

// Frames of long messages that the system drops before they are read are told as frames, not as messages lost on
// arrival, in a spell that ends when the drops stop, so that the next flood is told anew. Each frame of the floods
// begins a long message of its own that never comes whole, so what is told of frames dropped and of messages let go
// makes up all the frames that arrived, however many the system dropped.
TEST_F(SyslogCapture, FramesOfLongMessagesTheSystemDropsAreToldAsFramesInSpellsThatEnd)
{
    const uint64_t lostBefore = Cable.DroppedOnTheWay();
    std::atomic<int64_t> sent = 0;
    std::atomic<uint32_t> next = 0;
    const auto arrived = [&] { return sent - int64_t(Cable.DroppedOnTheWay() - lostBefore); };
    // Several senders outrun the one thread that reads fragments, and the flood goes on until it has.
    const auto floodUntil = [&](const std::function<bool()>& enough) {
        std::atomic<bool> flooding = true;
        std::vector<std::jthread> senders;
        for (int i = 0; i < 4; ++i)
            senders.emplace_back([&] {
                auto far = Platform::TCaptureHandle::Open(Cable.Name + "-far", "udp", 16).value();
                for (const auto end = std::chrono::steady_clock::now() + 150s;
                     flooding && std::chrono::steady_clock::now() < end;)
                {
                    const uint32_t number = next++;
                    const Lab::TFrame message{.From = {{2, 0, 0, 0, 1, 1}, DeviceIp + (number >> 16), 514},
                                              .To = {Cable.Mac.Octets(), 0xC0A8010A, 514},
                                              .Payload = Lab::TBytes(2000, 'x')};
                    sent +=
                        far.Send(Lab::BuildFragments(message, uint16_t(number)).front()) == Platform::TSendResult::Sent;
                }
            });
        const bool done = WaitFor(enough, 60s);
        flooding = false;
        return done;
    };
    const auto toldAll = [&] { return Sum(FramesDropped()) + Sum(LetGoIncomplete()) == arrived(); };
    const auto counts = [&] {
        return QString("%1 frames dropped and %2 messages let go told of %3 arrived")
            .arg(Sum(FramesDropped()))
            .arg(Sum(LetGoIncomplete()))
            .arg(arrived())
            .toStdString();
    };

    ASSERT_TRUE(floodUntil([&] { return !FramesDropped().empty() || !LostOnArrival().empty(); })) << counts();
    ASSERT_THAT(LostOnArrival(), testing::IsEmpty());
    // All is told once the incomplete are let go, a while after the drops have stopped and ended their spell.
    ASSERT_TRUE(WaitFor(toldAll, 40s)) << counts();
    const qsizetype firstSpell = FramesDropped().size();
    ASSERT_TRUE(floodUntil([&] { return FramesDropped().size() > firstSpell; })) << counts();
    ASSERT_TRUE(WaitFor(toldAll, 40s)) << counts();
    EXPECT_THAT(LostOnArrival(), testing::IsEmpty());
    EXPECT_THAT(Page.Store().Messages(), testing::IsEmpty());
}

// A device's IP cuts a long message into fragments, as any sender does.
TEST(SyslogFromTheLab, LongMessagesAreListedAndArchivedWhole)
{
    TScriptedDesktop desktop;
    const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());
    const Ui::TTimerDriver realTime;
    Lab::TPlant plant;
    Lab::TDevice& device = plant.Add();
    Lab::TWire wire(plant);
    TSyslogSettings settings{.ServerEnabled = true, .Threshold = 100};
    TSyslogFrame page(settings);
    page.Notify(nullptr, ncSelect, 0);
    const Syslog::TCapture capture(page.Store());

    // What the device puts before the message: "<133>Jan  5 10:20:30 10.20.1.1 ".
    const size_t head = 22 + Lab::IpText(device.Ip).size();
    QStringList sent;
    for (const size_t size : {100, 1472, 1473, 2048, 4000, 8000})
    {
        std::string text = "datagram-of-" + std::to_string(size) + "-bytes-";
        text.resize(size - head, 'x');
        sent << QString::fromStdString(text);
        wire.With([&] { device.SendSyslog(text); });
    }
    const auto archived = [] {
        QStringList messages;
        for (const TSyslogFile& file : ReadSyslogArchive())
            messages << file["Message"];
        return messages;
    };
    const auto listed = [&] {
        QStringList messages;
        for (const Syslog::TSyslogListNode& message : page.Store().Messages())
            messages << message.Message;
        return messages;
    };
    // Messages in one frame and those in fragments come through captures of their own, so each kind keeps its own
    // order, but one kind may overtake the other.
    const auto byKind = [head](const QStringList& messages) {
        std::pair<QStringList, QStringList> kinds;
        for (const QString& message : messages)
            (size_t(message.size()) + head <= 1472 ? kinds.first : kinds.second) << message;
        return kinds;
    };
    ASSERT_TRUE(WaitFor([&] { return Rows(Find<QAbstractItemView>(page, "Syslog messages")).size() == 6; }));
    EXPECT_EQ(byKind(listed()), byKind(sent));
    ASSERT_TRUE(WaitFor([&] { return archived().size() == 6; }));
    EXPECT_EQ(byKind(archived()), byKind(sent));
    Ui::SetProgramFolder({});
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
