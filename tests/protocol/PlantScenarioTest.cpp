// The whole layer against lab devices in memory.
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Login.h"
#include "protocol/sessions/Probes.h"
#include "support/MemoryLab.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;

TEST(PlantScenario, DiscoverLogInRenameAndLoseTheLogin)
{
    TMemoryLab lab;
    Lab::TDevice* const known[] = {&lab.Add(Lab::ModelOfFamily(0)), &lab.Add(Lab::ModelOfFamily(23))};
    const Lab::TDevice& stranger = lab.Plant.Add({.Name = "Stranger"});

    TRecordingOwner finder;
    lab.Discover(&finder);
    EXPECT_EQ(finder.Results.size(), 3u);
    EXPECT_EQ(lab.Record(stranger).GetTypeName(), "Unknown Intp Compatible Device");

    for (Lab::TDevice* remote : known)
    {
        SCOPED_TRACE(remote->Model.Name);
        TDevice& device = lab.Record(*remote);
        EXPECT_EQ(device.GetTypeName(), remote->Model.Name);
        EXPECT_EQ(device.GetIp(), remote->Ip);

        EXPECT_EQ(lab.Await(StartLogin(device, {"admin", "secreT"})), stLoginRequired);
        EXPECT_FALSE(device.IsLogin());
        EXPECT_EQ(lab.Await(StartLogin(device, {"admin", "secret"})), stOk);
        EXPECT_TRUE(device.IsLogin());

        const TSystemTexts texts{.Name = "Press line 4", .Location = "Hall 2"};
        EXPECT_EQ(lab.Run<TSessionBasicsSettingsSet>(device, texts), stOk);
        EXPECT_EQ(remote->Name, "Press line 4");
        EXPECT_EQ(device.GetName(), "Press line 4");
        EXPECT_EQ(device.GetProperty<TPropertyBasicsSettings>().Location, "Hall 2");

        remote->LoggedIn = false;
        EXPECT_EQ(lab.Run<TSessionBasicsSave>(device), 0xFFF0);
        EXPECT_FALSE(device.IsLogin());
        EXPECT_EQ(device.GetPassword(), "");
    }
    EXPECT_EQ(known[0]->Count(2), 2u);
    EXPECT_EQ(known[1]->Count(17), 2u);
    EXPECT_EQ(PendingSessionCount(), 0u);
}

TEST(PlantScenario, ASlowReplyCountsOnlyBeforeTheTimeout)
{
    TMemoryLab lab;
    lab.Connect();
    auto [device, remote] = lab.Connect({.PortNum = 28});
    EXPECT_EQ(device.GetPortNum(), 28);

    remote.Faults.Delay = 59s;
    EXPECT_EQ(lab.Run<TSessionBasicsSettingsGet>(device), stOk);
    remote.Faults.Delay = 61s;
    EXPECT_EQ(lab.Run<TSessionBasicsSettingsGet>(device), stTimeout);
}

TEST(PlantScenario, EverySessionOfTenMinutesOfPollingReportsExactlyOnce)
{
    constexpr size_t DeviceCount = 1000;
    TMemoryLab lab;
    lab.Plant.KeepsRecords = false;
    for (size_t index = 0; index < DeviceCount; ++index)
        lab.Add();
    lab.Discover();
    for (size_t index = 0; index < DeviceCount; ++index)
        lab.Plant.Devices[index].Faults = {.Silent = index % 2 == 0, .Repeat = 0.1, .Delay = index % 7 * 1s};

    struct TPoller : TWizard
    {
        void OnResult(const TResult& result) override
        {
            const auto expected = Expected.extract(result.Session.Serial);
            ASSERT_TRUE(expected) << "reported twice";
            EXPECT_EQ(result.Status, result.Device() ? expected.mapped() : stTimeout);
            ++Reports;
        }

        std::unordered_map<uint64_t, TStatus> Expected;
        size_t Reports = 0;
    } poller;

    size_t started = 0;
    size_t deleted = 0;
    for (TDuration time{}; time < 10min; time += 10s)
    {
        for (const Lab::TDevice& remote : lab.Plant.Devices)
            if (TDevice* device = GetDevice(TMacAddr(remote.Mac)))
            {
                const TSessionId session = StartSession<TSessionIntpPing2>(*device, &poller, 15s);
                poller.Expected[session.Serial] = remote.Faults.Silent ? stTimeout : stOk;
                ++started;
            }
        // With requests under way. It is unplugged too, since any reply would list it again.
        Lab::TDevice& victim = lab.Plant.Devices[++deleted * 13];
        lab.Settle();
        victim.Faults.Silent = true;
        DeleteDevice(TMacAddr(victim.Mac));
        lab.Advance(10s);
        EXPECT_EQ(GetDevice(TMacAddr(victim.Mac)), nullptr);
        lab.Sent.clear();
        lab.Results.clear();
    }
    lab.Advance(15s);

    EXPECT_EQ(started, 60 * DeviceCount - 59 * 60 / 2);
    EXPECT_EQ(poller.Reports, started);
    EXPECT_EQ(PendingSessionCount(), 0u);
}
