// The operator's requests go ahead of the station's own, and every request is told once it has left.
#include "transport/Transport.h"

#include "support/Cable.h"
#include "transport/SendThread.h"

#include <QTest>
#include <gmock/gmock.h>

#include <array>
#include <mutex>
#include <thread>

using namespace testing;
using Intp::TAsker;
using Intp::TTicket;
using namespace std::chrono_literals;

namespace
{

using TData = std::vector<uint8_t>;

constexpr uint32_t DeviceIp = 0xC0A80114;
const Intp::TMacAddr Device({2, 0, 0, 0, 1, 1});

class SendLanes : public Test
{
protected:
    SendLanes()
    {
        m_Transport.OnLeft([this](TTicket first, TTicket last) { Told.emplace_back(first, last); });
    }

    // The request's first byte tells its lane, the next two its place in the lane.
    TTicket Send(TAsker asker, int number)
    {
        const TData payload{uint8_t(asker == TAsker::Operator), uint8_t(number >> 8), uint8_t(number)};
        return m_Transport.Send(DeviceIp, Device, payload, asker);
    }

    // Every ticket told, in the order told.
    std::vector<TTicket> ToldTickets() const
    {
        std::vector<TTicket> tickets;
        for (auto [first, last] : Told)
            for (TTicket ticket = first; ticket <= last; ++ticket)
                tickets.push_back(ticket);
        return tickets;
    }

    std::vector<std::pair<TTicket, TTicket>> Told;
    TTransport m_Transport{[](const std::string& text, const std::string&) { ADD_FAILURE() << text; }};
};

// Payloads of the station's frames, in the order in which they left.
std::vector<TData> Payloads(TCable& cable)
{
    std::vector<TData> payloads;
    for (const TData& frame : cable.Frames())
        if (const auto udp = ParseFrame(frame))
            payloads.emplace_back(udp->Payload.begin(), udp->Payload.end());
    return payloads;
}

TEST_F(SendLanes, AnOperatorsRequestOvertakesWhatTheStationHasQueued)
{
    constexpr int StationRequests = 2000;
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 1});
    const auto start = std::chrono::steady_clock::now();
    std::vector<TTicket> station;
    for (int number = 0; number < StationRequests; ++number)
        station.push_back(Send(TAsker::Station, number));
    const TTicket asked = Send(TAsker::Operator, 0);
    // Whatever is queued now can only leave after the operator's request, but for one already taken.
    const size_t queued = m_Transport.Backlog();
    std::vector<TData> sent;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::ranges::count(sent = Payloads(cable), TData{1, 0, 0}) == 1; }, 30'000));
    const auto overtaking = std::ranges::find(sent, TData{1, 0, 0});
    EXPECT_LE(overtaking - sent.begin(), StationRequests - std::ptrdiff_t(queued) + 1) << queued << " were queued";

    // Each lane leaves in its order, and each ticket is told once, after its request has left. The pace holds: the
    // first burst of four requests may leave at once, and then one a millisecond.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_Transport.HasLeft(station.back()); }, 30'000));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(StationRequests + 1 - 4));
    std::vector<TTicket> given = station;
    given.push_back(asked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ToldTickets().size() >= given.size(); }, 30'000));
    EXPECT_THAT(ToldTickets(), UnorderedElementsAreArray(given));
    EXPECT_TRUE(m_Transport.HasLeft(asked));
    // The far end holds them all, but gives a few hundred at a time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Payloads(cable).size() == StationRequests + 1u; }, 30'000));
    int next = 0;
    for (const TData& payload : Payloads(cable))
        if (payload.at(0) == 0)
        {
            EXPECT_EQ(payload, (TData{0, uint8_t(next >> 8), uint8_t(next)}));
            ++next;
        }
    EXPECT_EQ(next, StationRequests);
    EXPECT_THAT(station, Each(Ne(0u)));
    EXPECT_THAT(station, Each(Ne(asked)));
}

// However busy a run keeps the first lane, the keep-alives that hold the logins of its waiting devices take one
// request in five.
TEST_F(SendLanes, TheUpkeepTakesItsShareBesideABusyFirstLane)
{
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 1});
    // The keep-alives come first, so that their lane cannot empty, and the count start again, while the first lane
    // fills, however slowly this thread queues.
    for (int number = 0; number < 50; ++number)
        Send(TAsker::Upkeep, number);
    for (int number = 0; number < 400; ++number)
        Send(TAsker::Operator, number);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Payloads(cable).size() == 450u; }, 30'000));

    // Until they have all left, at most four of the first lane's requests come between two keep-alives.
    const std::vector<TData> sent = Payloads(cable);
    const auto first = sent.begin();
    int sinceUpkeep = 0;
    int keptAlive = 0;
    auto payload = first;
    for (; payload != sent.end() && keptAlive < 50; ++payload)
    {
        if (payload->at(0) == 0)
        {
            EXPECT_EQ(*payload, (TData{0, 0, uint8_t(keptAlive)}));
            ++keptAlive;
            sinceUpkeep = 0;
        }
        else
            EXPECT_LT(++sinceUpkeep, 5) << "after " << keptAlive << " keep-alives";
    }
    EXPECT_EQ(keptAlive, 50);
    // They did not wait for the first lane to empty.
    EXPECT_NE(payload, sent.end());
}

// A request that never leaves is told as well, so that nothing waits for it for ever.
TEST_F(SendLanes, RequestsDiscardedByAStopAreToldToo)
{
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 1});
    std::vector<TTicket> given;
    for (int number = 0; number < 500; ++number)
        given.push_back(Send(number % 2 ? TAsker::Operator : TAsker::Station, number));
    m_Transport.Stop();
    EXPECT_EQ(Send(TAsker::Operator, 500), 0u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ToldTickets().size() >= given.size(); }, 30'000));
    EXPECT_THAT(ToldTickets(), UnorderedElementsAreArray(given));
    EXPECT_TRUE(std::ranges::all_of(given, [&](TTicket ticket) { return m_Transport.HasLeft(ticket); }));

    // A sender started again numbers on, and tells only its own.
    Told.clear();
    m_Transport.Start({.SendSleepTime = 1});
    const TTicket next = Send(TAsker::Station, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Told.empty(); }, 30'000));
    EXPECT_THAT(ToldTickets(), ElementsAre(next));
    EXPECT_TRUE(m_Transport.HasLeft(next));
}

// A sender started again, without a stop, drops what waited in the one before. Those requests are told too, though no
// later request of their lanes leaves to cover them, so that their sessions count their time from the restart.
TEST_F(SendLanes, RequestsWaitingWhenTheSenderStartsAgainAreToldToo)
{
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 1});
    // Three seconds' worth at the pace, so that most still wait.
    std::vector<TTicket> given;
    for (int number = 0; number < 3000; ++number)
        given.push_back(Send(std::array{TAsker::Operator, TAsker::Upkeep, TAsker::Station}[number % 3], number));
    m_Transport.Start({.SendSleepTime = 1});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ToldTickets().size() >= given.size(); }, 30'000))
        << ToldTickets().size() << " of " << given.size() << " told";
    std::vector<TTicket> told = ToldTickets();
    std::ranges::sort(told);
    std::ranges::sort(given);
    EXPECT_EQ(told, given);
    EXPECT_TRUE(std::ranges::all_of(given, [&](TTicket ticket) { return m_Transport.HasLeft(ticket); }));
    EXPECT_EQ(m_Transport.Backlog(), 0u);

    Told.clear();
    const TTicket next = Send(TAsker::Upkeep, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Told.empty(); }, 30'000));
    EXPECT_THAT(ToldTickets(), ElementsAre(next));
}

// The device may answer before the event that tells of the request is handled, and the request has left then.
TEST_F(SendLanes, ARequestOnTheWireHasLeftBeforeItIsTold)
{
    TCable cable(1);
    m_Transport.Start({.SendSleepTime = 1});
    const TTicket asked = Send(TAsker::Operator, 0);
    // No event is handled while the frame is awaited.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Payloads(cable).empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(Payloads(cable).size(), 1u);
    EXPECT_THAT(Told, IsEmpty());
    EXPECT_TRUE(m_Transport.HasLeft(asked));
}

// A sender of one request a millisecond whose bursts are twenty milliseconds' worth, so that the next burst comes far
// later than a busy machine delays a thread. After each turn in which requests left, it notes when the turn ended.
// Its requests are for an address that no adapter leads to, so that they leave without a frame: a turn costs its
// bookkeeping only, and a slow machine still takes a run far faster than the pace allows, which the trials need.
class SendThread : public Test
{
protected:
    using TClock = std::chrono::steady_clock;
    static constexpr size_t FirstLane = Intp::LaneOf(TAsker::Operator);
    static constexpr size_t StationLane = Intp::LaneOf(TAsker::Station);
    static constexpr uint32_t Nowhere = 0xC0A80214; // beyond the cable's subnet, which has no gateway
    static constexpr auto Spacing = 1ms;
    static constexpr auto Turn = 20ms;
    static constexpr auto TimeAllowed = 10s;

    // A request of the station's, whose turn ends at `Start`; queued on the sender's thread then, another of the
    // station's and a run of the operator's, one longer than a burst; and, once the run has left, one more of the
    // operator's, queued by the test while the sender waits for the station's burst.
    struct TTrial
    {
        uint64_t Trigger = 0;
        std::optional<TClock::time_point> Start;
        uint64_t RunFirst = 0, RunLast = 0;
        uint64_t InFirstTurn = 0;                   // of the run
        std::optional<TClock::time_point> NextLeft; // the turn of the first that the pace held back
        std::optional<TClock::time_point> RunLeft;
        uint64_t Late = 0;
        std::optional<TClock::time_point> LateLeft;
    };

    // With the lock held.
    uint64_t Enqueue(size_t lane)
    {
        EXPECT_TRUE(m_Sender.Enqueue(Nowhere, Device, TData{1}, lane, ++m_Queued[lane]));
        return m_Queued[lane];
    }

    // Polls the condition with the lock held; false once the test has run out of time.
    bool Await(const std::function<bool()>& condition)
    {
        for (;;)
        {
            if (const std::lock_guard lock(m_Lock); condition())
                return true;
            if (TClock::now() > Deadline)
                return false;
            std::this_thread::yield();
        }
    }

    bool AllLeft() const
    {
        return m_Sender.LeftUpTo(FirstLane) == m_Queued[FirstLane] &&
               m_Sender.LeftUpTo(StationLane) == m_Queued[StationLane];
    }

    const TClock::time_point Deadline = TClock::now() + TimeAllowed;
    TCable m_Cable{1};
    std::mutex m_Lock;
    TTrial m_Trial;
    std::array<uint64_t, Intp::Lanes> m_Queued{};

private:
    void OnLeft()
    {
        const auto now = TClock::now();
        const uint64_t station = m_Sender.LeftUpTo(StationLane), asked = m_Sender.LeftUpTo(FirstLane);
        const std::lock_guard lock(m_Lock);
        TTrial& trial = m_Trial;
        if (trial.Trigger != 0 && !trial.Start && station >= trial.Trigger)
        {
            trial.Start = now;
            // So that the sender waits for a burst, and not for nothing, once the run has left.
            Enqueue(StationLane);
            trial.RunFirst = m_Queued[FirstLane] + 1;
            for (int request = 0; request <= Turn / Spacing; ++request)
                trial.RunLast = Enqueue(FirstLane);
            return;
        }
        if (trial.RunFirst == 0 || asked < trial.RunFirst)
            return;
        if (trial.InFirstTurn == 0)
            trial.InFirstTurn = asked - trial.RunFirst + 1;
        else if (!trial.NextLeft && asked >= trial.RunFirst + trial.InFirstTurn)
            trial.NextLeft = now;
        if (!trial.RunLeft && asked >= trial.RunLast)
            trial.RunLeft = now;
        if (trial.Late != 0 && !trial.LateLeft && asked >= trial.Late)
            trial.LateLeft = now;
    }

    // The last, so that it stops first.
    TWinpcapThreadSend m_Sender{Intp::DevicePort, 1,
                                [](const std::string& text, const std::string&) { ADD_FAILURE() << text; },
                                [this] { OnLeft(); }, Turn};
};

// The operator's requests leave as soon as the pace allows, not with the next burst: those of a run that the pace holds
// back, and one that comes while the sender waits for the station's burst. Each request taken after `Start` puts the
// next burst back by a spacing, so an operator's request that has left before `Start` and a spacing for each request
// taken before it did not wait for a burst; a slow machine can only make it leave later. The sender also wakes by
// itself once a second, for its gateways, and might then let a waiting request out by chance: more trials must
// succeed than the test may run seconds.
TEST_F(SendThread, TheOperatorsRequestsLeaveAsSoonAsThePaceAllows)
{
    constexpr int Needed = 2 * int(TimeAllowed / 1s);
    int trials = 0, early = 0;
    while (early < Needed && TClock::now() < Deadline)
    {
        // The pace allows a whole burst again.
        if (!Await([&] { return AllLeft(); }))
            break;
        std::this_thread::sleep_for(Turn + Spacing);
        {
            const std::lock_guard lock(m_Lock);
            m_Trial = {.Trigger = Enqueue(StationLane)};
        }
        // The late one comes once the sender has had time to go back to sleep, but before the pace allows it.
        if (!Await([&] { return m_Trial.RunLeft.has_value(); }))
            break;
        std::this_thread::sleep_for(Spacing / 2);
        {
            const std::lock_guard lock(m_Lock);
            m_Trial.Late = Enqueue(FirstLane);
        }
        if (!Await([&] { return m_Trial.LateLeft.has_value(); }))
            break;
        ++trials;
        const std::lock_guard lock(m_Lock);
        const TTrial& trial = m_Trial;
        const auto run = int(trial.RunLast - trial.RunFirst + 1);
        early += *trial.NextLeft < *trial.Start + int(trial.InFirstTurn) * Spacing &&
                 *trial.LateLeft < *trial.Start + run * Spacing;
    }
    EXPECT_GE(early, Needed) << "of " << trials << " trials";
}

} // namespace
