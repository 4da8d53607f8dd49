// The front panels in the host page, fed by the status monitor's own polls.
#include "app/ModuleFrame.h"
#include "harness/PageTest.h"
#include "harness/PanelReader.h"
#include "tools/status/StatusFrame.h"

using namespace std::chrono_literals;
using testing::UnorderedElementsAre;

namespace
{

class LiveFrontPanel : public TPageTest
{
protected:
    LiveFrontPanel()
    {
        Host.StatusServer = &m_Monitor.Server();
        Host.Window().resize(1200, 700);
        Host.Open(m_Devices);
    }

    TLabPair Watch(const Lab::TModel& model)
    {
        const TLabPair pair = Host.Connect(model);
        Host.StatusServer->AddDevice(&pair.Device);
        return pair;
    }

    // Long enough for the monitor's first poll and the repaint after it.
    void AwaitPoll() { Host.Advance(15s); }
    TPanelReader Panel() { return TPanelReader(m_Devices); }

private:
    TStatusSettings m_Settings;
    TRecordingOwner m_FindHook;
    TStatusFrame m_Monitor{m_Settings, Host.Settings, m_FindHook};
    TModuleFrame m_Devices;
};

} // namespace

TEST_F(LiveFrontPanel, ShowsADroppedLinkAndAFault)
{
    auto [device, remote] = Watch({.PortNum = 6});
    auto [small, smallRemote] = Watch({.PortNum = 3});
    Host.Select({&device});
    EXPECT_EQ(Panel().Sockets(), "2. 4. 6./1. 3. 5.");
    AwaitPoll();
    EXPECT_EQ(Panel().Sockets(), "2+ 4+ 6+/1+ 3+ 5+");

    remote.SetLink(3, false);
    remote.Leds.Ring = Lab::TLed::Green;
    remote.Leds.Fault = Lab::TLed::BlinkingOrange;
    AwaitPoll();
    EXPECT_EQ(Panel().Sockets(), "2+ 4+ 6+/1+ 3- 5+");
    const QString before = Panel().Leds();
    Host.Advance(1s);
    EXPECT_THAT((QStringList{before, Panel().Leds()}), UnorderedElementsAre("GG_sGO", "GG_sG_"));

    Panel().Hover(1, Banners::LowerRow);
    Host.Settle();
    EXPECT_EQ(Panel().Hover(1, Banners::LowerRow),
              Operator::WithIsolates(
                  "Port Alias        : {Camera, gate}\nType               : 1000TX\nSpeed Duplex : 1G Full"));

    Host.Select({&small});
    EXPECT_EQ(Panel().Sockets(), "2+ ./1+ 3+");
    EXPECT_EQ(Panel().Leds(), "GG_sss");
    EXPECT_EQ(Panel().Hover(1, Banners::LowerRow), "");

    smallRemote.Faults.Silent = true;
    Host.Advance(1min);
    EXPECT_TRUE(small.HasState(Intp::dsOffline));
    EXPECT_EQ(Panel().Sockets(), "2+ ./1+ 3+") << "an offline device keeps its last links";
}

TEST_F(LiveFrontPanel, FollowsTheBannerCodeOfTheModel)
{
    const struct
    {
        Lab::TModel Model;
        const char* Sockets;
        const char* Leds;
    } cases[] = {
        {{.PortNum = 4, .Banner = 4}, "", "GGssss"},
        {{.PortNum = 4, .Banner = 6}, "1- 3+/2+ 4+", "GGssss"},
        {{.PortNum = 4, .Banner = 7, .Type = 6}, "1- 3+/2+ 4+", ""},
        {{.PortNum = 4, .Banner = 8, .Type = 7}, "1- 3+/2+ 4+", ""},
        {{.PortNum = 4, .Banner = 9}, ". . . ./1- 2+ 3+ 4+", "GGssss"},
        {{.PortNum = 4, .Banner = 10}, "2+ 4+/1- 3+", "GG_sss"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.Model.Banner);
        auto [device, remote] = Watch(each.Model);
        remote.SetLink(1, false);
        AwaitPoll();
        Host.Select({&device});
        EXPECT_EQ(Panel().Sockets(), each.Sockets);
        EXPECT_EQ(Panel().Leds(), each.Leds);
    }
}
