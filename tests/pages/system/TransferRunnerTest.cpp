// How a run keeps its waiting logins alive at any size and pace, and whose requests it sends.
#include "pages/system/transfer/TransferRunner.h"
#include "pages/system/transfer/TransferStarts.h"
#include "protocol/CommandSession.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

#include <map>

using namespace std::chrono_literals;
using Intp::TAsker;
using Intp::TDuration;
using testing::Each;
using testing::Field;

namespace
{

// A transfer that holds its batch for an hour, so that every other device of the run waits.
class THeldTransfer final : public Intp::TCommandSession
{
public:
    THeldTransfer() : TCommandSession(0x101, "Transfer", 4) {}

private:
    TDuration GetInterval() const override { return 1h; }
};

class TransferRunner : public testing::Test
{
protected:
    std::vector<Intp::TMacAddr> StartRun(int devices, std::function<void(Intp::TDevice&)> keepAlive)
    {
        std::vector<Intp::TMacAddr> macs;
        for (int i = 0; i < devices; ++i)
        {
            Intp::TDevice& device = Station.AddDevice();
            device.SetCredentials({"admin", "secret"});
            device.SetLogin(true);
            macs.push_back(device.GetMac());
        }
        Runner.OnStatus = [](Intp::TMacAddr, const Transfer::TRowStatus&) {};
        Runner.OnFinished = [] {};
        EXPECT_TRUE(Runner.Start(
            macs, {.Start = [](Intp::TDevice& device,
                               Intp::TWizard& owner) { return Intp::StartSession<THeldTransfer>(device, &owner); },
                   .KeepAlive = std::move(keepAlive)}));
        return macs;
    }

    TTestStation Station;
    Transfer::TRunner Runner;
};

// Each round takes at most a fifth of what the sender sends at its pace, but they come at least every 50 s, as the
// station's own keep-alive does, and at most every 10 s. That they come no later than their cost asks is the next
// test's.
TEST_F(TransferRunner, KeepAliveRoundsTakeAFifthOfTheSenderAndComeEvery10To50Seconds)
{
    struct TCase
    {
        int Devices;
        int Pace;
    };
    for (const TCase& run : {TCase{20, 1}, TCase{3001, 1}, TCase{6001, 2}, TCase{10'000, 1}, TCase{10'000, 0},
                             TCase{10'000, 4}, TCase{10'000, 8}})
    {
        SCOPED_TRACE(testing::Message() << run.Devices << " devices at " << run.Pace << " a millisecond");
        Station.Pace = run.Pace;
        std::map<TDuration, int> rounds; // requests by the moment of their round
        const TDuration start = Intp::Timers().Now();
        StartRun(run.Devices, [&](Intp::TDevice&) { ++rounds[Intp::Timers().Now() - start]; });
        Intp::Timers().Advance(3min);

        ASSERT_GE(rounds.size(), 4u);
        EXPECT_EQ(rounds.begin()->first, 0ms);
        for (auto round = rounds.begin(), next = std::next(round); next != rounds.end(); round = next++)
        {
            // The device under way is not sent one.
            EXPECT_EQ(round->second, run.Devices - 1);
            const TDuration gap = next->first - round->first;
            EXPECT_GE(gap, 10s);
            EXPECT_LE(gap, 50s);
            // What the round costs the sender at its pace; only the longest spacing may leave it more than a fifth.
            const TDuration cost{round->second / std::max(run.Pace, 1)};
            if (gap < 50s)
                EXPECT_LE(5 * cost, gap);
        }
        Runner.Abandon();
        Intp::DeleteAllDevices();
    }
    // Beyond what the registry holds, a round would cost more than a fifth, and the spacing keeps its longest.
    EXPECT_EQ(Transfer::TRunner::KeepAliveInterval(20'000, 1), 50s);
}

// When most waiting logins fall away, the round after the smaller one comes as soon as its own cost allows.
TEST_F(TransferRunner, AKeepAliveRoundIsSpacedByItsOwnCostAsTheRunShrinks)
{
    std::map<TDuration, int> rounds;
    const TDuration start = Intp::Timers().Now();
    const std::vector<Intp::TMacAddr> macs =
        StartRun(10'000, [&](Intp::TDevice&) { ++rounds[Intp::Timers().Now() - start]; });
    for (const Intp::TMacAddr mac : std::span(macs).subspan(21))
        Intp::GetDevice(mac)->SetLogin(false);
    Intp::Timers().Advance(70s);
    EXPECT_EQ(rounds, (std::map<TDuration, int>{{0ms, 9'999}, {49'995ms, 20}, {59'995ms, 20}, {69'995ms, 20}}));
}

// The run's transfers are what the operator asked for, and the keep-alives that hold its logins its upkeep, also the
// rounds that come on the run's timer: both go ahead of the station's own polls, the transfers first.
TEST_F(TransferRunner, TransfersAreTheOperatorsAndKeepAlivesTheirUpkeep)
{
    {
        const Intp::TAskedBy press(TAsker::Operator);
        StartRun(3, Transfer::KeepAliveByLldp);
    }
    Intp::Timers().Advance(10s);
    ASSERT_EQ(Station.Sent.size(), 5u);
    EXPECT_EQ(Station.Sent[0].Name, "Transfer");
    EXPECT_EQ(Station.Sent[0].Asker, TAsker::Operator);
    EXPECT_THAT(std::span(Station.Sent).subspan(1), Each(Field(&TSentPacket::Name, "LldpGet")));
    EXPECT_THAT(std::span(Station.Sent).subspan(1), Each(Field(&TSentPacket::Asker, TAsker::Upkeep)));
}

} // namespace
