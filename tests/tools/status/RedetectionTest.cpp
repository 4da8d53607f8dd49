#include "harness/PageHost.h"
#include "lab/Wire.h"
#include "netutil/Adapters.h"
#include "tools/status/StatusFrame.h"
#include "transport/Transport.h"
#include "uisupport/Operator.h"

#include <gmock/gmock.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Operator;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

// Its requests go over the wire, while the clock stays stepped.
struct TWiredHost : TPageHost
{
    Intp::TTicket SendPacket(uint32_t ip, Intp::TBytes datagram, std::string_view, Intp::TAsker asker) override
    {
        Transport.Send(ip, Intp::TMacAddr::Broadcast(), datagram, asker);
        return 0; // the clock is stepped, so it counts from now
    }

    TTransport Transport{[](const std::string& text, const std::string&) { ADD_FAILURE() << text; }};
};

void AllowChangingArpEntries(bool allow)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[2]{};
    syscall(SYS_capget, &header, rights);
    rights[0].effective = rights[0].permitted & ~(allow ? 0 : 1u << CAP_NET_ADMIN);
    syscall(SYS_capset, &header, rights);
}

using Redetection = testing::TestWithParam<bool>;

TEST_P(Redetection, HandsTheRowToTheDeviceThatTookTheAddress)
{
    TWiredHost host;
    TStatusSettings settings;
    TRecordingOwner findHook;
    TStatusFrame page(settings, host.Settings, findHook);
    host.Open(page);
    const auto& list = Find<QAbstractItemView>(page, "Monitored devices");
    Lab::TDevice& old = host.Add();
    Lab::TDevice& gone = host.Add();
    Lab::TDevice& successor = host.Add({}, {.Ip = old.Ip});
    successor.Faults.Silent = true;
    Lab::TWire wire(host.Plant);
    host.Transport.Start();
    const auto isKnownAs = [&](const Lab::TDevice& remote) { return GetArpMac(remote.Ip) == MacToText(remote.Mac); };

    for (const Lab::TDevice* remote : {&old, &gone})
    {
        Intp::TDevice* device = Intp::GetDevice(Intp::TMacAddr(remote->Mac), true);
        device->SetIp(remote->Ip);
        page.Server().AddDevice(device);
    }
    Platform::ResolveNeighbour(old.Ip);
    ASSERT_TRUE(WaitFor([&] { return isKnownAs(old); }));
    wire.With([&] {
        old.Faults.Silent = gone.Faults.Silent = true;
        successor.Faults.Silent = false;
    });
    Intp::Timers().Advance(21s);
    ASSERT_THAT(ColumnTexts(list, 5), ElementsAre("Offline", "Offline"));

    // For a second the system defends a new entry against other answers.
    QTest::qWait(1100);
    AllowChangingArpEntries(GetParam());
    Click(page, "Redetect The Replaced Error Devices");
    Intp::Timers().Advance(500ms);
    AllowChangingArpEntries(true);
    ASSERT_TRUE(WaitFor([&] { return isKnownAs(successor); }, 4s));
    Intp::Timers().Advance(500ms);
    ASSERT_TRUE(WaitFor([&] { return !findHook.Results.empty() && Rows(list)[0][4] != "(No response yet)"; }));

    Intp::Timers().Advance(5s);
    EXPECT_THAT(ColumnTexts(list, 2), ElementsAre("02:4C:42:00:00:03", "02:4C:42:00:00:02"));
    EXPECT_THAT(ColumnTexts(list, 5), ElementsAre("Online", "Offline"));
    EXPECT_EQ(Intp::GetDevice(Intp::TMacAddr(old.Mac)), nullptr);
    EXPECT_EQ(TMemoryLab::Record(successor).GetTypeName(), "Lab Switch");
}

INSTANTIATE_TEST_SUITE_P(MayChangeArpEntries, Redetection, testing::Bool());

} // namespace
