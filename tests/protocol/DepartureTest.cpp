// A request's time to answer counts from when it leaves the station, however long it waited to be sent.
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Probes.h"
#include "protocol/sessions/Transfers.h"
#include "support/MemoryLab.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Intp;
using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace
{

// Holds every request until the test lets it leave.
class THeldStation : public TTestStation
{
public:
    TTicket SendPacket(uint32_t ip, TBytes datagram, std::string_view name, TAsker asker) override
    {
        TTestStation::SendPacket(ip, datagram, name, asker);
        return ++m_Queued;
    }

    // Lets every request sent so far leave.
    void Leave()
    {
        if (m_Left < m_Queued)
            OnLeft(m_Left + 1, m_Queued);
        m_Left = m_Queued;
    }

private:
    bool HasLeft(TTicket ticket) const override { return ticket <= m_Left; }

    TTicket m_Queued = 0;
    TTicket m_Left = 0;
};

class Departure : public testing::Test
{
protected:
    std::vector<TStatus> Statuses() const { return Station.Statuses(); }

    THeldStation Station;
    TDevice& Device = Station.AddDevice();
};

TEST_F(Departure, ARequestHasItsWholeTimeFromWhenItLeaves)
{
    StartSession<TSessionIntpPing2>(Device, nullptr, TDuration(1s));
    Timers().Advance(1h);
    EXPECT_THAT(Station.Results, IsEmpty());
    EXPECT_TRUE(Station.AwaitsDeparture());

    Station.Leave();
    Timers().Advance(999ms);
    EXPECT_THAT(Station.Results, IsEmpty());
    Timers().Advance(1ms);
    EXPECT_THAT(Statuses(), ElementsAre(stTimeout));
    EXPECT_FALSE(Station.AwaitsDeparture());
}

// The reply may be read before the station has heard that its request left.
TEST_F(Departure, AReplyBeforeTheLeavingIsToldEndsTheSessionForGood)
{
    StartSession<TSessionIntpPing2>(Device, nullptr, TDuration(1s));
    Station.Reply(Device, TSessionIntpPing2::Command, TByteVector(64));
    EXPECT_THAT(Statuses(), ElementsAre(stOk));
    EXPECT_FALSE(Station.AwaitsDeparture());
    Station.Leave();
    Timers().Advance(1h);
    EXPECT_THAT(Statuses(), ElementsAre(stOk));
}

// A block sent again after a timeout waits its turn like the first, and has its whole time from its own leaving.
TEST_F(Departure, ABlockSentAgainCountsFromItsOwnLeaving)
{
    std::string folder = std::filesystem::temp_directory_path() / "departure-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    StartSession<TSessionBasicsBackupBuildin>(Device, nullptr, std::filesystem::path(folder) / "copy", std::nullopt);
    Station.Leave();
    Timers().Advance(3s);
    ASSERT_EQ(Station.Sent.size(), 2u);
    Timers().Advance(1h);
    EXPECT_EQ(Station.Sent.size(), 2u);
    EXPECT_THAT(Station.Results, IsEmpty());

    // Five times sent again, each 3 s after the one before left, and then given up.
    for (size_t sent = 3; sent <= 6; ++sent)
    {
        Station.Leave();
        Timers().Advance(2999ms);
        EXPECT_EQ(Station.Sent.size(), sent - 1);
        Timers().Advance(1ms);
        EXPECT_EQ(Station.Sent.size(), sent);
    }
    Station.Leave();
    Timers().Advance(3s);
    EXPECT_THAT(Statuses(), ElementsAre(stTimeout));
    std::filesystem::remove_all(folder);
}

// Many requests queued at once start their timers as each leaves, in any order of the lanes.
TEST(DepartureInTheLab, EachOfManyQueuedRequestsIsTimedFromItsOwnLeaving)
{
    TMemoryLab lab;
    std::vector<TLabPair> devices;
    for (int i = 0; i < 200; ++i)
        devices.push_back(lab.Connect());
    devices.back().Remote.Faults.Silent = true;
    lab.SpaceRequests(10ms);
    for (const TLabPair& pair : devices)
        StartSession<TSessionIntpPing2>(pair.Device, nullptr, TDuration(1s));
    {
        const TAskedBy press(TAsker::Operator);
        StartSession<TSessionIntpPing2>(devices.front().Device, nullptr, TDuration(1s));
    }

    // The last of 201 requests leaves after 2 s in the queue; the silent device has 1 s from then.
    lab.Advance(2990ms);
    EXPECT_THAT(lab.Results, Each(Field(&TResult::Status, stOk)));
    EXPECT_EQ(lab.Results.size(), 200u);
    lab.Advance(20ms);
    ASSERT_EQ(lab.Results.size(), 201u);
    EXPECT_EQ(lab.Results.back().Mac, devices.back().Device.GetMac());
    EXPECT_EQ(lab.Results.back().Status, stTimeout);
}

// The operator's request overtakes an older one of the same command to the same device that the station still has
// queued. The device can only have answered the one that left, so the reply is that one's.
TEST(DepartureInTheLab, AReplyGoesToTheOldestSessionWhoseRequestHasLeft)
{
    TMemoryLab lab;
    std::vector<TLabPair> devices;
    for (int i = 0; i < 200; ++i)
        devices.push_back(lab.Connect());
    lab.SpaceRequests(10ms);
    for (const TLabPair& pair : devices)
        StartSession<TSessionIntpPing2>(pair.Device, nullptr, TDuration(10s));
    TSessionId asked;
    {
        const TAskedBy press(TAsker::Operator);
        asked = StartSession<TSessionIntpPing2>(devices.back().Device, nullptr, TDuration(1s));
    }

    // The station's request to that device leaves last, 2 s on.
    lab.Advance(1500ms);
    const auto answered = std::ranges::find(lab.Results, asked, &TResult::Session);
    ASSERT_NE(answered, lab.Results.end());
    EXPECT_EQ(answered->Status, stOk);
    lab.Advance(2s);
    EXPECT_EQ(lab.Results.size(), devices.size() + 1);
    EXPECT_THAT(lab.Statuses(), Each(stOk));
}

} // namespace
