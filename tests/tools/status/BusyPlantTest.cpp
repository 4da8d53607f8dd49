// A plant whose polls take longer to send than the monitor's period: rows of devices that answer stay online, and a
// group run goes ahead of the polls.
#include "harness/TransferKit.h"
#include "pages/system/transfer/TransferStarts.h"
#include "support/MemoryLab.h"
#include "tools/status/Monitor.h"
#include "ui/Text.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace
{

constexpr uint16_t StatusQuery = 6;

struct TQuietObserver : Status::TMonitor::TObserver
{
};

class BusyPlant : public testing::Test
{
protected:
    // Every device answers at once, but one request leaves every 10 ms, so that a round of polls of 1,000 devices
    // takes some 20 s to send, beyond the 6 s that a poll is given.
    BusyPlant()
    {
        Settings.Timeout = 1;
        for (int i = 0; i < Devices; ++i)
            Remotes.push_back(&Lab.Connect().Remote);
        for (const Lab::TDevice* remote : Remotes)
            Monitor.AddDevice(&TMemoryLab::Record(*remote));
        // As the program does, the next poll waits while requests still wait to be sent.
        Monitor.HoldPollsWhileSending([this] { return Lab.Backlog() >= 200; });
        Lab.SpaceRequests(10ms);
    }

    int OfflineRows() const
    {
        return int(std::ranges::count_if(Monitor.Rows(), [](const Status::TListItemData& row) {
            return (row.StatusBits & Status::sfOffline) != 0;
        }));
    }

    // Steps the clock a second at a time, and gives the most rows that were offline at any step.
    int MostOfflineWhile(const std::function<bool()>& condition, Intp::TDuration most)
    {
        int offline = 0;
        for (Intp::TDuration passed{}; passed < most && condition(); passed += 1s)
        {
            Lab.Advance(1s);
            offline = std::max(offline, OfflineRows());
        }
        return offline;
    }

    bool IsOffline(Intp::TMacAddr mac) const
    {
        const auto row = std::ranges::find(Monitor.Rows(), mac, &Status::TListItemData::Mac);
        return row != Monitor.Rows().end() && (row->StatusBits & Status::sfOffline) != 0;
    }

    // Steps the clock a second at a time, and calls `each` after every step, until the row shows offline or a poll
    // that left at `left` has had its time to answer, the timeout and the monitor's margin of 5 s, and a second more.
    testing::AssertionResult IsOfflineOnceThePollHasHadItsTime(
        Intp::TMacAddr mac, Intp::TDuration left, const std::function<void()>& each = [] {})
    {
        const Intp::TDuration timeToAnswer = std::chrono::seconds(Settings.Timeout) + 5s;
        while (Intp::Timers().Now() < left + timeToAnswer + 1s && !IsOffline(mac))
        {
            Lab.Advance(1s);
            each();
        }
        if (IsOffline(mac))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "still online " << std::chrono::duration_cast<std::chrono::seconds>(Intp::Timers().Now() - left)
               << " after the poll left";
    }

    static constexpr int Devices = 1000;
    TMemoryLab Lab;
    std::vector<Lab::TDevice*> Remotes;
    TStatusSettings Settings;
    TPageSettings PageSettings;
    TQuietObserver Observer;
    Status::TMonitor Monitor{Settings, PageSettings, Observer};
};

TEST_F(BusyPlant, RowsOfDevicesThatAnswerStayOnlineHoweverLongTheirPollsWait)
{
    size_t polls = 0;
    Lab.OnSend = [&](const TSentPacket& packet) { polls += packet.Name == "Ping2"; };
    EXPECT_EQ(MostOfflineWhile([] { return true; }, 3min), 0);
    // Several full rounds went out, each as soon as the last had nearly been sent.
    EXPECT_GE(polls, 5u * Devices);

    // A device that falls silent still shows offline.
    Remotes[Devices / 2]->Faults.Silent = true;
    Lab.Advance(1min);
    EXPECT_EQ(OfflineRows(), 1);
}

// A device near the end of the round falls silent just after it answers, while its next poll already waits in the
// queue: it shows offline once that poll has had its time to answer, not a round later.
TEST_F(BusyPlant, ADeviceSilentWhileItsNextPollWaitsIsOfflineOnceThatPollHasHadItsTime)
{
    Lab::TDevice& remote = *Remotes[Devices - 10];
    const Intp::TMacAddr mac(remote.Mac);
    size_t queued = 0;
    Lab.OnSend = [&](const TSentPacket& packet) { queued += packet.Name == "Ping2" && packet.Ip == remote.Ip; };
    bool isSilent = false;
    std::optional<Intp::TDuration> nextPollLeft;
    Lab.OnReport = [&](const Intp::TResult& result) {
        if (result.Mac == mac && result.Command == StatusQuery && result.Status == Intp::stOk && !isSilent &&
            queued > remote.Count(StatusQuery))
            isSilent = true;
    };
    remote.Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (isSilent && request.Command == StatusQuery && !nextPollLeft)
            nextPollLeft = Intp::Timers().Now();
        return isSilent;
    };
    for (int second = 0; second < 600 && !nextPollLeft; ++second)
        Lab.Advance(1s);
    ASSERT_TRUE(nextPollLeft) << "no reply came while the next poll waited";
    EXPECT_TRUE(IsOfflineOnceThePollHasHadItsTime(mac, *nextPollLeft));
    EXPECT_EQ(OfflineRows(), 1);
}

// The operator's Refresh overtakes the polls of the round that still wait in the queue. A device that falls silent just
// after it answers the Refresh shows offline once the poll that it overtook has left and had its time to answer.
TEST_F(BusyPlant, ADeviceSilentAfterItAnswersARefreshIsOfflineOnceThePollItOvertookHasHadItsTime)
{
    Lab::TDevice& remote = *Remotes[Devices - 10];
    const Intp::TMacAddr mac(remote.Mac);
    Lab.Advance(11s);
    ASSERT_EQ(remote.Count(StatusQuery), 0u) << "the round's poll of the device has left already";
    {
        const Intp::TAskedBy press(Intp::TAsker::Operator);
        Monitor.Poll();
    }
    std::optional<size_t> reachedWhenSilent;
    Lab.OnReport = [&](const Intp::TResult& result) {
        if (result.Mac == mac && result.Command == StatusQuery && result.Status == Intp::stOk && !reachedWhenSilent)
            reachedWhenSilent = remote.Count(StatusQuery);
    };
    std::optional<Intp::TDuration> overtakenLeft;
    remote.Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (reachedWhenSilent && request.Command == StatusQuery && !overtakenLeft)
            overtakenLeft = Intp::Timers().Now();
        return reachedWhenSilent.has_value();
    };
    for (int second = 0; second < 600 && !overtakenLeft; ++second)
        Lab.Advance(1s);
    ASSERT_TRUE(overtakenLeft) << "the overtaken poll never left";
    ASSERT_EQ(reachedWhenSilent, 1u) << "the device answered more than the Refresh";
    EXPECT_TRUE(IsOfflineOnceThePollHasHadItsTime(mac, *overtakenLeft));
    EXPECT_EQ(OfflineRows(), 1);
}

// Two Refreshes overtake the round's poll; the device loses the first, answers the second and falls silent. That reply
// may be the first Refresh's, which had left too, but not the poll's, which still waited and has its own time.
TEST_F(BusyPlant, ADeviceSilentAfterItAnswersOneOfTwoRefreshesIsOfflineOnceThePollTheyOvertookHasHadItsTime)
{
    // A Refresh takes 20 s to send here: the first Refresh's poll still waits for its answer when the second's leaves.
    Settings.Timeout = 25;
    Lab::TDevice& remote = *Remotes[Devices - 10];
    const Intp::TMacAddr mac(remote.Mac);
    Lab.Advance(11s);
    ASSERT_EQ(remote.Count(StatusQuery), 0u) << "the round's poll of the device has left already";
    {
        const Intp::TAskedBy press(Intp::TAsker::Operator);
        Monitor.Poll();
        Monitor.Poll();
    }
    int reached = 0;
    std::optional<Intp::TDuration> overtakenLeft;
    remote.Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (request.Command != StatusQuery)
            return reached >= 2;
        if (++reached == 3)
            overtakenLeft = Intp::Timers().Now();
        return reached != 2;
    };
    // When the device answers: how many of its polls had left and still wait, and whether the oldest has not left.
    std::optional<size_t> leftWhenAnswered;
    bool overtakenWaited = false;
    Lab.OnReport = [&](const Intp::TResult& result) {
        if (result.Mac != mac || result.Command != StatusQuery || result.Status != Intp::stOk || leftWhenAnswered)
            return;
        leftWhenAnswered = Intp::LeftSessions(mac, StatusQuery).size();
        const Intp::TSession* oldest = Intp::FindSession(mac, StatusQuery);
        overtakenWaited = oldest && !Intp::SessionCallback().HasLeft(oldest->GetLastRequest());
    };
    for (int second = 0; second < 600 && !overtakenLeft; ++second)
        Lab.Advance(1s);
    ASSERT_TRUE(overtakenLeft) << "the overtaken poll never left";
    ASSERT_EQ(leftWhenAnswered, 1u) << "the other Refresh's poll did not wait for its answer beside the reply";
    ASSERT_TRUE(overtakenWaited) << "the round's poll had left before the reply";
    EXPECT_TRUE(IsOfflineOnceThePollHasHadItsTime(mac, *overtakenLeft));
    EXPECT_EQ(OfflineRows(), 1);
}

// A new discovery lists every device anew, on its reply to the Find, while polls from before still wait. The reply
// answers a poll that had left, whose own request was lost, but not one still queued: a device silent since shows
// offline once that poll has had its time to answer.
TEST_F(BusyPlant, ARowAddedAnewTakesItsDevicesFindReplyForThePollsThatHadLeftOnly)
{
    const Intp::TMacAddr early(Remotes[0]->Mac);
    Lab::TDevice& late = *Remotes[Devices - 10];
    const Intp::TMacAddr lateMac(late.Mac);
    bool isLost = false;
    Remotes[0]->Faults.LoseRequest = [&](const Lab::TRequest& request) {
        return request.Command == StatusQuery && !std::exchange(isLost, true);
    };
    Lab.Advance(11s);
    ASSERT_TRUE(isLost);
    ASSERT_EQ(late.Count(StatusQuery), 0u) << "the round's poll of the device has left already";
    Monitor.Clear();
    for (const Lab::TDevice* remote : Remotes)
        Monitor.AddDevice(&TMemoryLab::Record(*remote));
    std::optional<Intp::TDuration> queuedLeft;
    late.Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (request.Command == StatusQuery && !queuedLeft)
            queuedLeft = Intp::Timers().Now();
        return true;
    };

    bool wasEarlyOffline = false;
    const auto watchEarly = [&] { wasEarlyOffline |= IsOffline(early); };
    for (int second = 0; second < 600 && !queuedLeft; ++second)
    {
        Lab.Advance(1s);
        watchEarly();
    }
    ASSERT_TRUE(queuedLeft) << "the queued poll never left";
    EXPECT_TRUE(IsOfflineOnceThePollHasHadItsTime(lateMac, *queuedLeft, watchEarly));
    EXPECT_FALSE(wasEarlyOffline) << "the lost request of a poll that had left showed offline";
    EXPECT_EQ(OfflineRows(), 1);
}

// The run's blocks leave ahead of the polls, at the pace, and no block waits behind a round of them.
TEST_F(BusyPlant, AGroupBackupGoesAheadOfThePolls)
{
    constexpr int Backups = 20;
    Lab.Advance(30s); // the monitor is well into its rounds
    ASSERT_GE(Lab.Backlog(), 200u);

    const QTemporaryDir folder;
    std::vector<Intp::TMacAddr> macs;
    for (const Lab::TDevice* remote : std::span(Remotes).first(Backups))
        macs.push_back(Intp::TMacAddr(remote->Mac));
    Transfer::TRunner runner;
    std::map<Intp::TMacAddr, Transfer::TRowStatus> statuses;
    bool finished = false;
    runner.OnStatus = [&](Intp::TMacAddr mac, const Transfer::TRowStatus& status) { statuses[mac] = status; };
    runner.OnFinished = [&] { finished = true; };
    const Intp::TDuration start = Intp::Timers().Now();
    {
        const Intp::TAskedBy press(Intp::TAsker::Operator);
        ASSERT_TRUE(runner.Start(macs, {.Start =
                                            [&](Intp::TDevice& device, Intp::TWizard& owner) {
                                                return Transfer::StartDownload(
                                                    device, owner, folder.filePath(Ui::IpText(device.GetIp())),
                                                    std::nullopt);
                                            },
                                        .KeepAlive = Transfer::KeepAliveByLldp}));
    }
    EXPECT_EQ(MostOfflineWhile([&] { return !finished; }, 10min), 0);
    ASSERT_TRUE(finished);

    // Each block is one request and its reply, so that a device takes a few hundredths of a second at this pace; the
    // clock moves in seconds.
    const Intp::TDuration took = Intp::Timers().Now() - start;
    EXPECT_LE(took, Backups * 100ms);
    for (Lab::TDevice* remote : std::span(Remotes).first(Backups))
    {
        EXPECT_EQ(statuses[Intp::TMacAddr(remote->Mac)].Text, "Done");
        EXPECT_EQ(TransferKit::ReadFile(folder.filePath(Ui::IpText(remote->Ip))),
                  TransferKit::ConfigurationOf(*remote));
    }
}

} // namespace
