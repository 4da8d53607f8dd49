#include "transport/Transport.h"

#include "lab/Frame.h"
#include "platform/Rights.h"
#include "support/Cable.h"
#include "transport/ReceiveThread.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace testing;
using Intp::TMacAddr;

namespace
{

using TData = std::vector<uint8_t>;

const TMacAddr Everyone = TMacAddr::Broadcast(), Device({2, 0, 0, 0, 1, 1});
constexpr uint32_t DeviceIp = 0xC0A80114, Broadcast = 0xFFFFFFFF;

bool Eventually(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30'000);
}

// Keeps the calling thread, and the threads that it starts, on one processor, and with SCHED_IDLE lets them run there
// only when nothing else wants to.
void KeepTo(int processor, int policy)
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    CPU_SET(processor, &processors);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof processors, &processors), 0);
    const sched_param priority{};
    ASSERT_EQ(pthread_setschedparam(pthread_self(), policy, &priority), 0);
}

TData FromDevice(TMacAddr to, uint16_t sourcePort, uint16_t port, const TData& payload)
{
    return BuildFrame({{Device, DeviceIp, sourcePort}, {to, 0xC0A8010A, port}, payload}, 0);
}

// What tcpdump makes of these frames.
QString Dissect(const std::vector<TData>& frames)
{
    Intp::TWriter file;
    for (const uint32_t word : {0xA1B2C3D4u, 0x00020004u, 0u, 0u, 65535u, 1u})
        file.U32(word);
    for (const TData& frame : frames)
    {
        file.Zeros(8);
        file.U32(frame.size());
        file.U32(frame.size());
        file.Bytes(frame);
    }
    const QTemporaryDir folder;
    QFile capture(folder.filePath("frames")), text(folder.filePath("text"));
    capture.open(QFile::WriteOnly);
    capture.write(reinterpret_cast<const char*>(file.Data().data()), static_cast<qint64>(file.Size()));
    capture.close();
    // As root it would switch to its own user, whom a user namespace does not know.
    std::system(
        qPrintable("cd '" + folder.path() + "' && cat frames | unshare --user tcpdump -envvr - 2>&1 | cat >text"));
    text.open(QFile::ReadOnly);
    return text.readAll();
}

class Transport : public Test
{
protected:
    void SendAndAwait(TCable& cable, uint32_t ip)
    {
        const size_t before = cable.Frames().size();
        m_Transport.Send(ip, Everyone, TData{1});
        ASSERT_TRUE(Eventually([&] { return cable.Frames().size() > before; }));
    }

    std::vector<std::string> m_Errors;
    std::vector<TData> m_Replies;
    TTransport m_Transport{
        [this](const std::string& text, const std::string& detail) { m_Errors.push_back(text + "|" + detail); },
        [this](uint32_t ip, Intp::TBytes reply) {
            EXPECT_EQ(ip, DeviceIp);
            m_Replies.emplace_back(reply.begin(), reply.end());
        }};
};

} // namespace

TEST_F(Transport, FramesLeaveInOrderOnTheRightAdaptersAndSatisfyTcpdump)
{
    TCable one(1), two(2);
    m_Transport.Start({.Port = 2000});
    for (const size_t size : {0, 13, 1473, 1472})
        m_Transport.Send(DeviceIp, Device, TData(size, 0xF7));
    m_Transport.Send(Broadcast, Everyone, TData(16, 1));
    ASSERT_TRUE(Eventually([&] { return one.Frames().size() == 4 && two.Frames().size() == 1; }));

    const QString text = Dissect(one.Frames()) + Dissect(two.Frames());
    EXPECT_EQ(text.count("udp sum ok"), 5) << text.toStdString();
    EXPECT_THAT(text.toStdString(),
                AllOf(Not(HasSubstr("bad")), ContainsRegex("id 0,.*length 0.*id 1,.*length 13.*id 2,.*length 1472"),
                      HasSubstr("02:00:00:00:00:01 > 02:00:00:00:01:01"),
                      HasSubstr("192.168.1.10.2000 > 192.168.1.20.1638"),
                      HasSubstr("192.168.2.10.2000 > 255.255.255.255.1638")));
    EXPECT_THAT(m_Errors, IsEmpty());
}

TEST_F(Transport, EachGatewayIsResolvedOnItsOwnEvenWhenAddedLater)
{
    TCable cable(1);
    auto arp = Platform::TCaptureHandle::Open("cable1-far", "arp", 100).value();
    m_Transport.Start();
    RunIp("route add default via 192.168.1.1 metric 1");
    RunIp("route add default via 192.168.1.2 metric 2");

    // clang-format off
    const TData question{255, 255, 255, 255, 255, 255,  2, 0, 0, 0, 0, 1,  8, 6,  0, 1, 8, 0, 6, 4,  0, 1,
                         2, 0, 0, 0, 0, 1,  192, 168, 1, 10,  0, 0, 0, 0, 0, 0,  192, 168, 1, 1};
    const TData answer{2, 0, 0, 0, 0, 1,  2, 0, 0, 0, 9, 9,  8, 6,  0, 1, 8, 0, 6, 4,  0, 2,
                       2, 0, 0, 0, 9, 9,  192, 168, 1, 1,  2, 0, 0, 0, 0, 1,  192, 168, 1, 10};
    // clang-format on
    int questions = 0;
    ASSERT_TRUE(Eventually([&] {
        arp.Read([&](Intp::TBytes frame) { questions += std::ranges::equal(frame, question); });
        return questions >= 2; // the first goes unanswered
    }));
    arp.Send(answer);

    std::set<TMacAddr> nextHops;
    EXPECT_TRUE(Eventually([&] {
        const size_t before = cable.Frames().size();
        m_Transport.Send(0x0A000005, Device, TData{1});
        Eventually([&] { return cable.Frames().size() == before + 2; });
        nextHops = {ParseFrame(cable.Frames().at(before))->Destination.Mac,
                    ParseFrame(cable.Frames().at(before + 1))->Destination.Mac};
        return nextHops != std::set{Everyone};
    }));
    EXPECT_THAT(nextHops, ElementsAre(TMacAddr({2, 0, 0, 0, 9, 9}), Everyone));
}

TEST_F(Transport, CapturesOnlyRepliesToItsOwnAddressAndPort)
{
    TCable cable(1);
    m_Transport.Start({.Port = 2000});
    std::vector<TData> messages;
    TPacketQueue syslog([&](uint32_t, Intp::TBytes text) { messages.emplace_back(text.begin(), text.end()); });
    const TWinpcapThreadReceive syslogThread({.DestinationPort = 514}, syslog);

    TData cut = FromDevice(cable.Mac, 1638, 2000, TData(30, 5));
    cut.pop_back();
    for (const TData& frame : {FromDevice(Everyone, 1638, 2000, {1}), FromDevice(Device, 1638, 2000, {2}),
                               FromDevice(cable.Mac, 1639, 2000, {3}), FromDevice(cable.Mac, 1638, 1638, {4}), cut,
                               FromDevice(cable.Mac, 1638, 2000, {6}), FromDevice(cable.Mac, 999, 514, {7})})
        cable.FarEnd().Send(frame);
    ASSERT_TRUE(Eventually([&] { return !m_Replies.empty() && !messages.empty(); }));
    EXPECT_THAT(m_Replies, ElementsAre(TData{6}));
    EXPECT_THAT(messages, ElementsAre(TData{7}));
}

// A capture that falls behind loses frames in the system, which counts them; they are told as refused by the queue.
TEST_F(Transport, FramesTheSystemDroppedCountAsRefused)
{
    TCable cable(1);
    const TData message = FromDevice(cable.Mac, 999, 514, TData(1400, 7));
    {
        // Room for a few frames, and nobody reads them.
        auto handle = Platform::TCaptureHandle::Open(cable.Name, "udp dst port 514", 4).value();
        for (int i = 0; i < 50; ++i)
            cable.FarEnd().Send(message);
        int read = 0;
        for (int before = -1; before != read;)
        {
            before = read;
            handle.Read([&](Intp::TBytes) { ++read; });
        }
        EXPECT_EQ(handle.TakeDropped(), uint64_t(50 - read));
        EXPECT_EQ(handle.TakeDropped(), 0u);
        EXPECT_LT(read, 50);
    }

    constexpr uint64_t Burst = 20'000;
    uint64_t delivered = 0, refused = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) { ++delivered; });
    queue.OnRefused = [&](uint64_t count) { refused += count; };
    const TWinpcapThreadReceive capture({.DestinationPort = 514, .Backlog = 4}, queue);
    // What the system drops on the way never reaches the adapter.
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    uint64_t sent = 0;
    for (uint64_t i = 0; i < Burst; ++i)
        sent += cable.FarEnd().Send(message) == Platform::TSendResult::Sent;
    const uint64_t arrived = sent - (cable.DroppedOnTheWay() - lostBefore);
    EXPECT_TRUE(Eventually([&] { return delivered + refused == arrived; }))
        << delivered << " delivered, " << refused << " refused of " << arrived;
    EXPECT_GT(refused, 0u);
}

// The system goes on dropping while a flood outruns the capture, which is one spell for whoever tells of it: the queue
// counts as caught up only once a count finds no new drop. The capture's thread shares the sender's processor and runs
// there only when the sender leaves it time, so that however fast the machine, the flood outruns the capture for as
// long as it lasts and every count in it finds new drops; it lasts until ten counts have.
TEST_F(Transport, FramesTheSystemDropsInAFloodAreOneSpell)
{
    constexpr int Counts = 10;
    TCable cable(1);
    const TData message = FromDevice(cable.Mac, 999, 514, TData(1400, 7));
    uint64_t delivered = 0, refused = 0;
    int refusals = 0, caughtUp = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) { ++delivered; });
    queue.OnRefused = [&](uint64_t count) {
        refused += count;
        ++refusals;
    };
    queue.OnCaughtUp = [&] { ++caughtUp; };
    const int processor = sched_getcpu();
    std::optional<TWinpcapThreadReceive> capture;
    std::jthread([&] {
        KeepTo(processor, SCHED_IDLE);
        capture.emplace(TCaptureFilter{.DestinationPort = 514, .Backlog = 4}, queue);
    }).join();
    std::atomic<uint64_t> sent = 0;
    std::atomic<bool> flooding = true;
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    std::jthread sender([&] {
        KeepTo(processor, SCHED_OTHER);
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             flooding && std::chrono::steady_clock::now() < end;)
            sent += cable.FarEnd().Send(message) == Platform::TSendResult::Sent;
        sent -= cable.DroppedOnTheWay() - lostBefore;
    });
    const bool spell = Eventually([&] { return refusals >= Counts; });
    flooding = false;
    sender.join();
    ASSERT_TRUE(spell) << refusals << " counts found drops";
    EXPECT_EQ(caughtUp, 0) << refused << " refused in " << refusals << " counts";
    EXPECT_TRUE(Eventually([&] { return delivered + refused == sent && caughtUp > 0; }))
        << delivered << " delivered, " << refused << " refused of " << sent;
    QTest::qWait(300);
    EXPECT_EQ(caughtUp, 1);
}

// However fast a sender begins datagrams that it never completes, what is let go is reported a few times a second, so
// that reports do not pile up for a window kept busy, and it is reported exactly: each fragment here is a datagram, so
// what is let go and the frames that the system dropped add up to all that reached the adapter.
TEST_F(Transport, IncompleteDatagramsAreReportedAFewTimesASecondAndExactly)
{
    constexpr uint16_t Count = 20'000;
    TCable cable(1);
    uint64_t refused = 0;
    TPacketQueue queue([](uint32_t, Intp::TBytes) {});
    queue.OnRefused = [&](uint64_t count) { refused += count; };
    std::atomic<int> reports = 0, ends = 0;
    std::atomic<uint64_t> letGo = 0, dropped = 0;
    // Room for few frames, so that the system is likely to drop some.
    const TWinpcapThreadReceive capture(
        {.DestinationPort = 514,
         .Backlog = 64,
         .Reassembly = TReassemblyLimits{.Bytes = 64 << 10, .Time = std::chrono::seconds(1)}},
        queue, [&](const TWinpcapThreadReceive::TFragmentReport& report) {
            ++reports;
            letGo += report.LetGo;
            dropped += report.Dropped;
            ends += report.NoneWaiting;
        });
    const Lab::TFrame datagram{.From = {Device.Octets(), DeviceIp, 999},
                               .To = {cable.Mac.Octets(), 0xC0A8010A, 514},
                               .Payload = Lab::TBytes(3000, 'x')};
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    uint64_t sent = 0;
    const auto start = std::chrono::steady_clock::now();
    for (uint16_t identification = 0; identification < Count; ++identification)
        sent +=
            cable.FarEnd().Send(Lab::BuildFragments(datagram, identification).front()) == Platform::TSendResult::Sent;
    const auto sending = std::chrono::steady_clock::now() - start;
    const uint64_t arrived = sent - (cable.DroppedOnTheWay() - lostBefore);
    EXPECT_TRUE(Eventually([&] { return ends > 0 && letGo + dropped == arrived; }))
        << letGo << " let go and " << dropped << " dropped of " << arrived;
    QTest::qWait(300);
    EXPECT_EQ(letGo + dropped, arrived);
    EXPECT_GT(letGo, 0u);
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(ends, 1);
    // Ten a second while the sender sends and until the last are let go, and a few more.
    EXPECT_LE(reports, (sending + std::chrono::seconds(1)) / std::chrono::milliseconds(100) + 4) << reports;
}

// Fragments come through a capture of their own, so that however many never make a datagram, they take no room from
// the datagrams that come whole. Those of them that the system drops are told as frames, and a whole datagram that it
// drops as one refused.
TEST_F(Transport, FragmentsTheSystemDropsAreToldApartFromWholeDatagrams)
{
    TCable cable(1);
    uint64_t delivered = 0, refused = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) { ++delivered; });
    queue.OnRefused = [&](uint64_t count) { refused += count; };
    std::atomic<uint64_t> framesDropped = 0;
    const TWinpcapThreadReceive capture(
        {.DestinationPort = 514, .Backlog = 16, .Reassembly = TReassemblyLimits{}}, queue,
        [&](const TWinpcapThreadReceive::TFragmentReport& report) { framesDropped += report.Dropped; });
    // First and middle pieces of datagrams that never come whole. A first piece carries the port, as a datagram that
    // comes whole does.
    std::vector<Lab::TBytes> junk;
    for (uint16_t identification = 0; identification < 1000; ++identification)
    {
        const std::vector<Lab::TBytes> pieces = Lab::BuildFragments({.From = {Device.Octets(), DeviceIp, 999},
                                                                     .To = {cable.Mac.Octets(), 0xC0A8010A, 514},
                                                                     .Payload = Lab::TBytes(4000, 'j')},
                                                                    identification);
        junk.insert(junk.end(), pieces.begin(), pieces.end() - 1);
    }
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    std::atomic<bool> flooding = true;
    std::jthread flood([&] {
        auto far = Platform::TCaptureHandle::Open(cable.Name + "-far", "udp", 16).value();
        for (size_t next = 0; flooding; ++next)
            far.Send(junk[next % junk.size()]);
    });
    uint64_t sent = 0;
    const TData message = FromDevice(cable.Mac, 999, 514, TData(200, 'm'));
    for (int i = 0; i < 1000; ++i)
    {
        sent += cable.FarEnd().Send(message) == Platform::TSendResult::Sent;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // However fast the reader, the flood goes on until the small buffer has overflowed once.
    static_cast<void>(Eventually([&] { return framesDropped > 0; }));
    flooding = false;
    flood.join();
    const uint64_t onTheWay = cable.DroppedOnTheWay() - lostBefore;
    EXPECT_TRUE(Eventually([&] { return delivered + refused + onTheWay >= sent; }))
        << delivered << " delivered and " << refused << " refused of " << sent;
    QTest::qWait(300);
    EXPECT_LE(delivered + refused, sent) << framesDropped << " frames of fragments dropped";
    EXPECT_GE(delivered + refused + onTheWay, sent);
    EXPECT_GT(framesDropped, 0u);
}

// The capture of datagrams that come whole leaves out first fragments too, though they carry the port: while its
// reader is kept from running, its room is kept for whole datagrams however many fragments come.
TEST_F(Transport, FragmentsTakeNoRoomInTheCaptureOfWholeDatagrams)
{
    TCable cable(1);
    const TCaptureFilter filter{.DestinationPort = 514, .Reassembly = TReassemblyLimits{}};
    // Room for about 16 frames, and not read until all have been sent.
    auto whole = Platform::TCaptureHandle::Open(cable.Name, filter.Text(cable.Mac), 16).value();
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    for (uint16_t identification = 0; identification < 100; ++identification)
        cable.FarEnd().Send(Lab::BuildFragments({.From = {Device.Octets(), DeviceIp, 999},
                                                 .To = {cable.Mac.Octets(), 0xC0A8010A, 514},
                                                 .Payload = Lab::TBytes(4000, 'j')},
                                                identification)
                                .front());
    const TData message = FromDevice(cable.Mac, 999, 514, TData(200, 'm'));
    constexpr int Messages = 4;
    for (int i = 0; i < Messages; ++i)
        cable.FarEnd().Send(message);

    int messages = 0, others = 0;
    const auto read = [&] {
        whole.Read([&](std::span<const uint8_t> frame) {
            if (std::ranges::equal(frame, message))
                ++messages;
            else
                ++others;
        });
        return messages + int(cable.DroppedOnTheWay() - lostBefore) >= Messages;
    };
    EXPECT_TRUE(Eventually(read)) << messages << " messages and " << others << " other frames read";
    EXPECT_EQ(others, 0);
    EXPECT_EQ(whole.TakeDropped(), 0u);
}

TEST_F(Transport, BurstOfFullSizeRepliesArrivesWholeAndInOrder)
{
    TCable cable(1);
    m_Transport.Start();
    std::vector<TData> burst;
    for (int i = 0; i < 4000; ++i)
    {
        TData& reply = burst.emplace_back(1472, static_cast<uint8_t>(i));
        reply.back() = static_cast<uint8_t>(i >> 8);
        cable.FarEnd().Send(FromDevice(cable.Mac, 1638, 1638, reply));
    }
    ASSERT_TRUE(Eventually([&] { return m_Replies.size() == burst.size(); })) << m_Replies.size();
    EXPECT_TRUE(m_Replies == burst);
}

TEST_F(Transport, FailingAdapterIsReportedOncePerOutageAndTheOtherGoesOn)
{
    TCable one(1), two(2);
    m_Transport.Start();
    for (const size_t outage : {1, 2})
    {
        RunIp("link set cable1 down");
        for (int i = 0; i < 3; ++i)
            SendAndAwait(two, Broadcast);
        two.FarEnd().Send(FromDevice(two.Mac, 1638, 1638, {2}));
        ASSERT_TRUE(Eventually([&] { return m_Replies.size() == 2 * outage - 1; }));
        EXPECT_THAT(m_Errors, AllOf(SizeIs(outage), Each("An error occurred sending the packets|Adapter: cable1")));

        RunIp("link set cable1 up");
        const size_t before = one.Frames().size();
        ASSERT_TRUE(Eventually([&] {
            m_Transport.Send(DeviceIp, Device, TData{1});
            return one.Frames().size() > before;
        }));
        SendAndAwait(two, 0xC0A80214);
        one.FarEnd().Send(FromDevice(one.Mac, 1638, 1638, {1}));
        ASSERT_TRUE(Eventually([&] { return m_Replies.size() == 2 * outage; }));
    }
}

TEST_F(Transport, KeepsItsPaceAndStopsWithoutDrainingTheQueue)
{
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 2});
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20'000; ++i)
        m_Transport.Send(DeviceIp, Device, TData{1});
    ASSERT_TRUE(Eventually([&] { return cable.Frames().size() >= 100; }));
    m_Transport.Stop();
    const auto milliseconds = (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1);
    for (int read = 0; read < 20; ++read)
        cable.Frames();
    EXPECT_LE(cable.Frames().size(), 2 * (milliseconds + 1));
    EXPECT_LT(milliseconds, 10'000);
}

TEST_F(Transport, WithoutAnAdapterSaysSoAndStillDeliversPushedReplies)
{
    m_Transport.Start();
    m_Transport.Send(Broadcast, Everyone, TData{1});
    m_Transport.PushReply(DeviceIp, TData{2});
    ASSERT_TRUE(Eventually([&] { return !m_Replies.empty(); }));
    EXPECT_THAT(m_Errors, ElementsAre(StartsWith("Can't find lan card or winpcap driver error|No Ethernet adapter")));
}

TEST_F(Transport, NeedsOnlyTheRawFrameRightAndKeepsItFromChildren)
{
    TCable cable(1);
    // Capabilities belong to a thread, so the test program keeps its own.
    const auto startWith = [&](uint32_t rights) {
        std::jthread([&] {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct sets[2] = {{rights, rights, rights}};
            ASSERT_EQ(syscall(SYS_capset, &header, sets), 0);
            ASSERT_EQ(prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE, CAP_NET_RAW, 0, 0) == 0, rights != 0);
            Platform::KeepRightsFromChildren();
            EXPECT_EQ(std::system("test $(grep -cE '^Cap(Inh|Amb):.0+$' /proc/self/status) = 2"), 0);
            m_Transport.Start();
        });
    };
    startWith(CAP_TO_MASK(CAP_NET_RAW));
    SendAndAwait(cable, Broadcast);
    EXPECT_NE(std::system("ls -l /proc/self/fd | grep -E ' ([3-9]|[0-9]{2,}) -> socket'"), 0);

    startWith(0);
    ASSERT_TRUE(Eventually([&] { return !m_Errors.empty(); }));
    EXPECT_THAT(m_Errors, ElementsAre(HasSubstr("--ambient-caps=+net_raw")));
}
