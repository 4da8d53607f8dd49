#include "harness/PageTest.h"
#include "support/PeakMemory.h"
#include "tools/syslog/Archive.h"
#include "tools/syslog/Columns.h"
#include "tools/syslog/Document.h"
#include "tools/syslog/SyslogForm.h"
#include "tools/syslog/SyslogFrame.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"
#include "uisupport/SyslogFiles.h"

#include <QClipboard>
#include <QDirIterator>
#include <QHeaderView>
#include <QPointer>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

using namespace Operator;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;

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
    ~SyslogArchive() override
    {
        FillDisk(false);
        std::signal(SIGXFSZ, FileTooLarge);
    }

    static QString DroppedHere(qsizetype count)
    {
        return QString("Syslog Events keeps at most 300 messages or 0.0625 MiB of them, so the oldest %1 messages have "
                       "been dropped from its list. New messages go on dropping the oldest until the list is cleared.")
            .arg(count);
    }

    static QString DroppedForTheArchive(qsizetype count)
    {
        return QString("At most 300 syslog messages or 0.0625 MiB of them can wait to be archived, so the oldest %1 "
                       "messages have been dropped without being archived. New messages go on dropping the oldest "
                       "until the archive has caught up.")
            .arg(count);
    }

    static QString DroppedHereAndForTheArchive(qsizetype list, qsizetype archive)
    {
        return DroppedHere(list) + "\n\n" + DroppedForTheArchive(archive);
    }

    // On a full disk, no file of this process grows past 400 bytes.
    void FillDisk(bool full)
    {
        const rlimit limit{full ? 400 : Usual.rlim_cur, Usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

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

    const rlimit Usual = [] {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        return usual;
    }();
    const decltype(SIG_IGN) FileTooLarge = std::signal(SIGXFSZ, SIG_IGN);
    QDateTime Now{{2031, 3, 4}, {23, 59, 58}};
    // Small enough for a test to fill, with short messages or with long ones.
    Syslog::TStore Store{Settings, [this] { return Now.toSecsSinceEpoch(); }, {.Messages = 300, .Bytes = 64 << 10}};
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

// As a program killed while it extended a large file leaves it. The last whole entry ends 4 bytes past 48 MiB, across
// the border of any block of a power of two up to that, and half an entry follows.
TEST_F(SyslogArchive, ALargeTornFileIsClosedAfterItsLastWholeEntryInLittleMemory)
{
    constexpr std::size_t Whole = (std::size_t{48} << 20) + 4, Bound = std::size_t{16} << 20;
    Syslog::TEntryWriter writer;
    writer.Add(1, {.Message = "Fan", .ReceiveTime = Now}, Syslog::ArchiveColumns("Fan"));
    const std::string entry = writer.Take();
    const std::size_t entries = (Whole - Syslog::DocumentHead.size()) / entry.size();
    QDir().mkpath(Syslog::TArchive::Folder() + "/20310305");
    const std::string path = (Syslog::TArchive::Folder() + "/20310305/20310305000000.xls").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        out << Syslog::DocumentHead << std::string(Whole - Syslog::DocumentHead.size() - entries * entry.size(), '\n');
        for (std::size_t number = 0; number < entries; ++number)
            out << entry;
        out << entry.substr(0, entry.size() / 2);
    }

    Syslog::TDropNotice notice(Settings, {});
    const TPeakMemory memory = MeasurePeakMemory(
        [&] {
            const Syslog::TArchive archive(Settings, notice, {});
            return true;
        },
        Bound);

    EXPECT_TRUE(memory.Succeeded);
    EXPECT_LT(memory.Growth(), Bound);
    ASSERT_EQ(std::filesystem::file_size(path), Whole + Syslog::DocumentTail.size());
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(Whole - entry.size()));
    std::string end(entry.size() + Syslog::DocumentTail.size(), '\0');
    in.read(end.data(), std::streamsize(end.size()));
    EXPECT_EQ(end, entry + std::string(Syslog::DocumentTail));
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

// Past its capacity the store and the messages that wait for the archive keep only the newest ones. A spell is told as
// it begins, and once more when it ends with how many it dropped after that, if any, so that what is told and what is
// kept make up all that was sent.
TEST_F(SyslogArchive, AFullDiskKeepsTheNewestAndSaysHowManyWereDroppedInEachSpell)
{
    Receive(1);
    FillDisk(true);
    Receive(350);
    Receive(10);
    EXPECT_EQ(Store.Messages().size(), 300u);
    EXPECT_EQ(Store.Messages().front().EventId, 62);
    EXPECT_EQ(Store.GetSummary(Low).Total, 300);
    FillDisk(false);
    Host.Advance(2s);
    EXPECT_EQ(Archived(), QStringList(Sent.first()) + Sent.mid(61));
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("Cannot write syslog file: " + Folder.filePath("syslog/20310304/20310304235958_2.xls"),
                            DroppedHereAndForTheArchive(51, 50),
                            DroppedForTheArchive(Sent.size() - Archived().size() - 50)));

    // The archive has caught up, and its next file empties the list, which ends the list's spell.
    const qsizetype sent = Sent.size();
    Receive(1);
    EXPECT_EQ(Store.Messages().size(), 1u);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(DroppedHere(sent - 300 - 51)));

    // A spell that drops nothing after its box is told once.
    FillDisk(true);
    Receive(340);
    FillDisk(false);
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("Cannot write syslog file: " + Folder.filePath("syslog/20310304/20310304235958_6.xls"),
                            DroppedHereAndForTheArchive(41, 40)));
    Host.Advance(2s);
    EXPECT_EQ(Archived().mid(301), Sent.mid(361, 1) + Sent.mid(402));
    EXPECT_THAT(Desktop.Texts(), ElementsAre());
}

// The same holds for the messages lost on their way to the store. A spell that ends before its box is told is told
// whole by it.
TEST_F(SyslogArchive, MessagesLostOnArrivalAreToldSoThatTheBoxesOfASpellAddUp)
{
    const QString lost = "At most 32 MiB of syslog messages can wait to be taken in while the program is busy, so %1 "
                         "messages have been dropped on arrival, neither listed nor archived. Arriving messages go on "
                         "being dropped until those waiting have been taken in.";
    Store.Refused(500);
    Host.Advance(2s);
    Store.Refused(300);
    Store.Refused(200);
    Host.Advance(5s);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(lost.arg(500)));
    Store.CaughtUp();
    Store.CaughtUp();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(lost.arg(500)));

    Store.Refused(2);
    Store.CaughtUp();
    Store.Refused(5);
    Host.Advance(2s);
    Store.CaughtUp();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(lost.arg(7)));
}

// Frames of long messages that the system dropped are told as frames, in a box of their own, whose spells add up too.
TEST_F(SyslogArchive, FramesOfLongMessagesDroppedAreToldAsFrames)
{
    const QString lost = "Fragments of long syslog messages came faster than the computer could hand them to the "
                         "program, so %1 been dropped.";
    Store.FragmentsLost(40);
    Store.FragmentsLost(5);
    Host.Advance(2s);
    Store.FragmentsLost(1);
    Store.FragmentsCaughtUp();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(lost.arg("45 frames have"), lost.arg("a frame has")));
    Store.FragmentsLost(3);
    Store.CaughtUp();
    Host.Advance(2s);
    Store.FragmentsCaughtUp();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(lost.arg("3 frames have")));
}

// The box that ends a spell tells only what its first box did not, so it is shown even while an identical first one is
// still open, and the boxes add up. The first box of the next spell, identical to one still open, is shown once, as any
// other box, so that a device that loses a message now and then does not pile up boxes while nobody reads them.
TEST_F(SyslogArchive, TheBoxThatEndsASpellIsShownBesideAnIdenticalOpenOne)
{
    const QString incomplete =
        "A syslog message too long for one frame arrives in fragments, and at most 4 MiB of them "
        "can wait 30 seconds for the rest of their message, so 3 messages have been dropped "
        "incomplete, neither listed nor archived.";
    Desktop.LeaveNoticesOpen = true;
    Store.LetGoIncomplete(3);
    Host.Advance(2s);
    Store.LetGoIncomplete(3);
    Store.NoneIncomplete();
    EXPECT_THAT(Desktop.Texts(), ElementsAre(incomplete, incomplete));

    Store.LetGoIncomplete(3);
    Host.Advance(2s);
    Store.NoneIncomplete();
    EXPECT_THAT(Desktop.Texts(), ElementsAre(incomplete, incomplete));
}

// A backlog is written a turn at a time, in order, so that the program stays live while the archive catches up.
TEST_F(SyslogArchive, ABacklogIsWrittenInTurnsAndInOrder)
{
    constexpr int Count = 10'000;
    Settings.Threshold = TSyslogSettings::MaxThreshold;
    Syslog::TStore store(Settings, [this] { return Now.toSecsSinceEpoch(); }, {.Messages = 2 * Count});
    const auto receive = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            Sent << QString("message %1").arg(Sent.size());
            store.OnMessage(Low, Header + Sent.last().toStdString());
        }
    };
    const auto archiveSize = [] {
        qint64 size = 0;
        for (QDirIterator file(Syslog::TArchive::Folder(), {"*.xls"}, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();)
            size += file.nextFileInfo().size();
        return size;
    };

    receive(1);
    Host.Advance(1s);
    FillDisk(true);
    receive(Count);
    Host.Advance(2s);
    FillDisk(false);
    int turns = 0;
    qint64 size = archiveSize();
    for (int step = 0; step < 1500; ++step)
    {
        Host.Advance(1ms);
        const qint64 before = std::exchange(size, archiveSize());
        turns += size != before ? 1 : 0;
        if (turns == 2 && Sent.size() == Count + 1)
            receive(1);
    }
    EXPECT_GT(turns, 1);
    EXPECT_EQ(Archived(), Sent);
    EXPECT_EQ(store.Messages().size(), size_t(Count + 2));
}

// Long messages reach the memory before the number, in the store and among those waiting for the archive.
TEST_F(SyslogArchive, LongMessagesOnAFullDiskAreKeptWithinTheMemory)
{
    constexpr int Long = 100;
    Receive(1);
    FillDisk(true);
    for (int i = 0; i < Long; ++i)
    {
        Sent << QString::number(i) + QString(1000, 'x');
        Store.OnMessage(Low + uint32_t(i), Header + Sent.last().toStdString());
    }
    Host.Advance(2s);

    // Each text alone takes 2,000 bytes of the 64 KiB.
    QStringList held;
    for (const Syslog::TSyslogListNode& message : Store.Messages())
        held << message.Message;
    EXPECT_THAT(held.size(), AllOf(Ge(20), Le(32)));
    EXPECT_EQ(held, Sent.mid(Sent.size() - held.size()));
    EXPECT_EQ(Store.GetSummary(0).Total, held.size());
    EXPECT_EQ(Store.GetSummary(Low + Long - 1).Total, 1);
    EXPECT_EQ(Store.GetSummary(Low + 1).Total, 0);

    FillDisk(false);
    Host.Advance(2s);
    const QStringList archived = Archived();
    const qsizetype waited = archived.size() - 1;
    EXPECT_THAT(waited, AllOf(Ge(held.size()), Le(32)));
    EXPECT_EQ(archived, QStringList(Sent.first()) + Sent.mid(Sent.size() - waited));
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("Cannot write syslog file: " + Folder.filePath("syslog/20310304/20310304235958_2.xls"),
                            DroppedHereAndForTheArchive(Sent.size() - held.size(), Long - waited)));
}

using SyslogStore = TSyslogTest;

// Spoofed source addresses cost the store an entry for each sender as well, and leave each sender's count right.
TEST_F(SyslogStore, AFloodFromManySendersIsKeptWithinTheMemoryToo)
{
    constexpr uint32_t Count = 5000;
    Settings.AutoSave = false;
    const Syslog::TCapacity capacity{.Messages = 2 * Count, .Bytes = 1 << 20};
    Syslog::TStore single(Settings, QDateTime::currentSecsSinceEpoch, capacity);
    Syslog::TStore many(Settings, QDateTime::currentSecsSinceEpoch, capacity);
    for (uint32_t i = 0; i < Count; ++i)
    {
        const std::string text = Header + "message " + std::to_string(i);
        single.OnMessage(Low, text);
        many.OnMessage(Low + i, text);
    }

    EXPECT_EQ(single.Messages().size(), Count);
    const size_t kept = many.Messages().size();
    EXPECT_LT(kept, Count);
    EXPECT_EQ(many.Messages().front().Message, QString("message %1").arg(Count - kept));
    EXPECT_EQ(many.GetSummary(0).Total, int(kept));
    EXPECT_EQ(many.GetSummary(0).Unread, int(kept));
    EXPECT_EQ(many.GetSummary(Low + Count - 1).Total, 1);
    EXPECT_EQ(many.GetSummary(Low).Total, 0);
    const Syslog::TMessageList all = many.GetMessages(0, true);
    ASSERT_EQ(all.size(), kept);
    EXPECT_TRUE(std::ranges::is_sorted(all, {}, &Syslog::TSyslogListNode::Address));
    EXPECT_EQ(all.front().Address, Low + Count - kept);
    EXPECT_EQ(many.GetSummary(0).Unread, 0);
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

// Ids count on past the range of 32 bits on the page, in its log windows, in their order and in what is saved.
TEST_F(SyslogPage, EventIdsDoNotWrap)
{
    Page.Store().NumberFrom((int64_t{1} << 31) - 1);
    for (int i = 0; i < 3; ++i)
        Page.Store().OnMessage(Low, Header + "web: admin login again " + std::to_string(i));
    Host.Advance(1s);
    EXPECT_THAT(ColumnTexts(List, 0).mid(9), ElementsAre("10", "2147483647", "2147483648", "2147483649"));

    DoubleClickRow(List, 11);
    TSyslogForm& viewer = Find<TSyslogForm>(Page);
    EXPECT_EQ(TextOf(viewer, "Event ID"), "2147483648");
    QAbstractItemView& log = Find<QAbstractItemView>(viewer, "Messages");
    // The log window counts as sorted by its ids already, so this sorts them downwards.
    ClickHeader(log, "Event ID");
    EXPECT_THAT(ColumnTexts(log, 0).mid(0, 4), ElementsAre("2147483649", "2147483648", "2147483647", "9"));

    Desktop.WillChoose(Folder.filePath("saved.xls"));
    Click(Page, "Save");
    EXPECT_EQ(TSyslogFile(Folder.filePath("saved.xls"))["EventId"].mid(8).join(' '),
              "2147483647 2147483648 2147483649 1 10");
}

// The list's texts of long messages are compared where the store holds them, not copied to be sorted.
TEST_F(SyslogPage, SortingLongMessagesCopiesNoneOfThem)
{
    constexpr int Count = 4000;
    for (int i = 0; i < Count; ++i)
        Page.Store().OnMessage(Low + uint32_t(i % 50), Header + (i % 2 == 0 ? "admin " : "Admin ") +
                                                           std::to_string(i * 7919 % Count) + std::string(1400, '.'));
    Host.Advance(1s);
    ASSERT_EQ(List.model()->rowCount(), Count + 10);

    constexpr size_t Bound = size_t{2} << 20;
    const TPeakMemory memory = MeasurePeakMemory(
        [&] {
            const int column = 8;
            Q_EMIT dynamic_cast<QTableView&>(List).horizontalHeader()->sectionClicked(column);
            // One row at a time, so that checking takes no memory either.
            QString previous;
            for (int row = 0; row < List.model()->rowCount(); ++row)
            {
                QString text = Ui::SearchText(List.model()->index(row, column).data().toString()).toCaseFolded();
                if (text < previous)
                    return false;
                previous = std::move(text);
            }
            return true;
        },
        Bound);
    EXPECT_TRUE(memory.Succeeded);
    EXPECT_LT(memory.Growth(), Bound);
}

class SyslogBound : public TSyslogTest
{
protected:
    SyslogBound()
    {
        Host.Open(Page);
        SetChecked(Page, "Auto Save", false);
    }

    void Receive(uint32_t address, const QStringList& texts)
    {
        for (const QString& text : texts)
            Page.Store().OnMessage(address, Header + text.toStdString());
        Host.Advance(1s);
    }

    TSyslogFrame Page{Settings, {.Messages = 4}};
    QAbstractItemView& List = Find<QAbstractItemView>(Page, "Syslog messages");
};

TEST_F(SyslogBound, WithoutAutoSaveTheListKeepsTheNewestAndSaysHowManyWereDroppedOncePerSpell)
{
    Receive(High, {"h1"});
    Receive(Low, {"l1", "l2"});
    Receive(High, {"h2"});
    Page.Store().GetMessages(Low, true);
    // The dropped rows lie apart in the sorted list.
    ClickHeader(List, "Messages");
    ClickRow(List, "4");
    Receive(Low, {"l3", "l4"});
    Receive(High, {"h3"});

    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("4", "5", "6", "7"));
    EXPECT_EQ(ColumnTexts(List, 8).join('|'), WithIsolates("{h2}|{l3}|{l4}|{h3}"));
    EXPECT_EQ(List.currentIndex().row(), 0);
    EXPECT_EQ(Page.GetSummary(High).Total, 2);
    EXPECT_EQ(Page.GetSummary(High).Unread, 2);
    EXPECT_EQ(Page.GetSummary(Low).Total, 2);
    EXPECT_EQ(Page.GetSummary(Low).Unread, 2);
    DoubleClickRow(List, 2);
    EXPECT_EQ(TextOf(Find<TSyslogForm>(Page), "Event ID"), "6");
    EXPECT_EQ(ColumnTexts(Find<QAbstractItemView>(Find<TSyslogForm>(Page), "Messages"), 6).join('|'),
              WithIsolates("{l3}|{l4}"));

    Receive(Low, {"l5", "l6", "l7"});
    EXPECT_EQ(ColumnTexts(List, 8).join('|'), WithIsolates("{h3}|{l5}|{l6}|{l7}"));
    Desktop.WillAnswer(Ui::TAnswer::No);
    Click(Page, "Clear");
    Receive(Low, {"l1", "l2", "l3", "l4", "l5"});
    EXPECT_THAT(ColumnTexts(List, 0), ElementsAre("2", "3", "4", "5"));
    const QString dropped = "Syslog Events keeps at most 4 messages or 100 MiB of them, so %1 been dropped from its "
                            "list. New messages go on dropping the oldest until the list is cleared. Auto Save is off, "
                            "so messages are not being archived either.";
    // The spell told after its first second ends with the clearing, having dropped all that were not kept: 10 sent, 4
    // kept, 2 told at first and 4 with the clearing.
    EXPECT_THAT(Desktop.Texts(),
                ElementsAre(dropped.arg("the oldest 2 messages have"), "Would you like to save these messages?",
                            dropped.arg("the oldest 4 messages have"), dropped.arg("the oldest message has")));
}

// A sort by Messages reads the texts where the store holds them, so it must never read one that the store has let go
// of, also while the list still shows its row.
TEST_F(SyslogBound, SortsByMessagesWhileTheListStillShowsDroppedOnes)
{
    Receive(Low, {"d", "C", "b", "A"});
    ClickHeader(List, "Messages");
    // The two oldest leave the store, and the list lets go of their rows only at its next step.
    for (const char* text : {"f", "E"})
        Page.Store().OnMessage(High, Header + text);
    ClickHeader(List, "Messages");
    EXPECT_EQ(ColumnTexts(List, 8).join('|'), WithIsolates("{b}|{A}||"));

    Host.Advance(1s);
    EXPECT_EQ(ColumnTexts(List, 8).join('|'), WithIsolates("{b}|{A}|{f}|{E}"));
    ClickHeader(List, "Messages");
    EXPECT_EQ(ColumnTexts(List, 8).join('|'), WithIsolates("{A}|{b}|{E}|{f}"));
}

// Each log window holds copies of its messages, so together they hold no more than the store, the oldest closing.
TEST_F(SyslogBound, TheLogWindowsTogetherHoldNoMoreThanTheStore)
{
    Receive(Low, {"l1", "l2", "l3"});
    Receive(High, {"h1"});
    const auto open = [&](uint32_t address) {
        Page.OpenViewer(address);
        QPointer<TSyslogForm> newest;
        for (QObject* child : Page.children())
            if (auto* viewer = dynamic_cast<TSyslogForm*>(child))
                newest = viewer;
        return newest;
    };
    const auto closed = [](const QPointer<TSyslogForm>& viewer) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return viewer.isNull();
    };

    const QPointer low = open(Low);
    const QPointer high = open(High);
    EXPECT_FALSE(closed(low));
    const QPointer lowAgain = open(Low);
    EXPECT_TRUE(closed(low));
    EXPECT_FALSE(closed(high));
    EXPECT_EQ(ColumnTexts(Find<QAbstractItemView>(*lowAgain, "Messages"), 0).join(' '), "1 2 3");

    // What the operator has closed leaves room.
    Click(*high, "Close");
    EXPECT_TRUE(closed(high));
    const QPointer third = open(Low);
    EXPECT_TRUE(closed(lowAgain));
    EXPECT_FALSE(closed(third));
    const QPointer fourth = open(High);
    EXPECT_FALSE(closed(third));
    EXPECT_FALSE(closed(fourth));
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
