#include "pages/system/banners/DynamicBanners.h"

#include "BannerTest.h"
#include "lab/commands/Ports.h"
#include "pages/system/banners/WirelessBanners.h"

#include <QApplication>

using namespace Banners;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

constexpr int PortStatusGet = 0x203;
constexpr int PortAliasGet = 0x20B;

class DynamicBanner : public TBannerTest
{
protected:
    // The LEDs now and a second later, once the banner has seen these codes.
    QString Light(Intp::TDevice& device, const TByteVector& codes)
    {
        Intp::StartSession<Intp::TSessionIntpPing3>(device, nullptr, 15s);
        Host.Reply(device, 10, codes);
        Tick();
        QStringList phases{Panel().Leds()};
        Host.Advance(1s);
        phases << Panel().Leds();
        phases.sort();
        return phases.join(' ');
    }
};

struct TPaintCounter : QObject
{
    bool eventFilter(QObject*, QEvent* event) override
    {
        Paints += event->type() == QEvent::Paint;
        return false;
    }

    int Paints = 0;
};

} // namespace

TEST_F(DynamicBanner, ArrangesPortsByItsLayout)
{
    const struct
    {
        std::unique_ptr<TModule> (*Make)();
        int PortNum;
        const char* Sockets;
    } cases[] = {
        {MakePage<TModuleBannerDynamic>, 5, "2- 4- ./1+ 3+ 5-"},
        {MakePage<TModuleBannerDynamic2>, 5, "1+ 3+ 5-/2- 4- ."},
        {MakePage<TModuleBannerFalmadge>, 9, "5- 6- 7- 8- . . . ./1+ 2- 3+ 4- 9- . . ."},
        {MakePage<TModuleBannerGorrish>, 8, ""},
        {MakePage<TModuleBannerDynamic>, 30,
         "2- 4- 6- 8- 10- 12- 14- 16- 18- 20- 22- 24- 26- 28+/1+ 3+ 5- 7- 9- 11- 13- 15- 17- 19- 21- 23- 25- 27-"},
        {MakePage<TModuleBannerFalmadge>, 30,
         "5- 6- 7- 8- 13- 14- 15- 16- 21- 22- 23- 24-/1+ 2- 3+ 4- 9- 10- 11- 12- 17- 18- 19- 20- 25- 26- 27- 28+"},
    };
    for (const auto& each : cases)
    {
        Host.Select({&Plug({.PortNum = each.PortNum}, 0x08000005).Device});
        Host.Open(each.Make());
        EXPECT_EQ(Panel().Sockets(), each.Sockets);
    }
}

TEST_F(DynamicBanner, LightsEachLedByItsOwnCode)
{
    auto [device, remote] = Plug({});
    Host.Open<TModuleBannerDynamic>();
    EXPECT_EQ(Light(device, {2, 0, 1, 3, 2, 5}), "G_sOGO G_sOG_");
    EXPECT_TRUE(Panel().Widget.Face().Leds[1].IsGreyed);
    EXPECT_EQ(Light(device, {4, 2, 0, 1, 3, 1}), "GG_sOs _G_sOs");
    EXPECT_EQ(Light(device, {6, 6, 6, 255, 255, 2}), "GG_sOG GG_sOG") << "unknown codes keep the colour";

    Host.Open<TModuleBannerFalmadge>();
    EXPECT_EQ(Light(device, {0, 1, 2, 4, 1, 3}), "sGO_GG sGO_G_");
    EXPECT_EQ(Panel().Widget.Face().Leds[0].Label, "PWR");
}

TEST_F(DynamicBanner, KeepsThePowerLedOfOneSeriesOff)
{
    auto [device, remote] = Plug({.Name = "Nebbard Series"});
    Host.Open<TModuleBannerDynamic2>();
    EXPECT_EQ(Light(device, {2, 2, 2, 1, 1, 0}), "sOOGGs sOOGGs");
    Host.Open<TModuleBannerGorrish>();
    EXPECT_EQ(Light(device, {2, 2, 2, 1, 1, 0}), "OOOGGs OOOGGs");
}

TEST_F(DynamicBanner, LeavesNothingOfThePreviousDevice)
{
    Plug({.PortNum = 10});
    Intp::TDevice& unpolled = Host.Connect({.PortNum = 3}).Device;
    Host.Open<TModuleBannerDynamic>();
    EXPECT_EQ(Panel().Leds(), "GG_sss");

    Host.Select({&unpolled});
    EXPECT_EQ(Panel().Sockets(), "2. ./1. 3.");
    EXPECT_EQ(Panel().Leds(), "");
    EXPECT_EQ(Light(unpolled, {9, 9, 9, 9, 9, 2}), "_____G _____G");

    Host.Open<TModuleBannerGorrish>();
    Host.Select({&Host.Connect().Device});
    EXPECT_FALSE(Operator::Shows(Window(), "Front panel"));
}

TEST_F(DynamicBanner, FollowsTheCurrentDeviceWhenOthersAreRemoved)
{
    auto [device, remote] = Plug({.PortNum = 2});
    Intp::TDevice& other = Host.Connect({.PortNum = 16}).Device;
    TModule& banner = Host.Open<TModuleBannerDynamic>();

    banner.Notify(&other, ncDeviceRemoved, 0);
    EXPECT_EQ(Panel().Sockets(), "2+/1+");
    Intp::DeleteDevice(other.GetMac());
    EXPECT_TRUE(Operator::Shows(Window(), "10.20.1.1"));
    EXPECT_TRUE(Operator::Shows(Window(), "02:4C:42:00:00:01"));
    Operator::Click(Window(), "Open web");
    EXPECT_THAT(Desktop.Urls, ElementsAre("http://10.20.1.1"));

    Intp::DeleteDevice(device.GetMac());
    EXPECT_TRUE(banner.GetControl()->isHidden());
}

TEST_F(DynamicBanner, HintsDescribeThePortUnderThePointer)
{
    auto [device, remote] = Plug({.PortNum = 9});
    remote.State<Lab::TPortState>().Ports[0].Alias = "<b>PLC</b>";
    remote.Ports[0].SpeedDuplex = 7;
    remote.Ports[5] = {.Type = 5, .SpeedDuplex = 4};

    Host.Open<TModuleBannerDynamic>();
    EXPECT_EQ(Panel().Hover(0, LowerRow), "");
    Host.Settle();
    EXPECT_EQ(Panel().Hover(0, LowerRow),
              Operator::WithIsolates("Port Alias        : {<b>PLC</b>}\nType               : 1000TX\nSpeed Duplex : "));
    EXPECT_EQ(Panel().Hover(4, UpperRow), "") << "a socket that is no port";

    Host.Open<TModuleBannerAPDynamic>();
    EXPECT_EQ(Panel().Hover(2, LowerRow), "Port Alias        : \nType              : 100FX\nSpeed Duplex : 100 Half");
    Host.Settle();

    Host.Open<TModuleBannerFalmadge>();
    Window().setFixedWidth(410);
    Host.TakeCommands();
    EXPECT_EQ(Panel().Hover(1, UpperRow), "Current           : 1Gfdx\nSpeed Duplex : 1 Gbps FDX");
    EXPECT_LT(Panel().Widget.width(), Panel().Widget.sizeHint().width());
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(PortStatusGet));

    device.SetLogin(false);
    Tick();
    EXPECT_EQ(Panel().Hover(1, UpperRow), "");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre());
}

TEST_F(DynamicBanner, AsksASilentDeviceOnceInFiveSeconds)
{
    auto [silent, remote] = Plug({});
    Intp::TDevice& other = Plug({}).Device;
    remote.Faults.Silent = true;
    Host.Open<TModuleBannerDynamic>();
    const auto requestsOfASweep = [&] {
        Host.TakeCommands();
        for (int column = 0; column < 4; ++column)
            Panel().Hover(column, UpperRow);
        return Host.TakeCommands();
    };

    EXPECT_THAT(requestsOfASweep(), ElementsAre(PortAliasGet, PortStatusGet));
    Host.Select({&other});
    EXPECT_THAT(requestsOfASweep(), ElementsAre(PortAliasGet, PortStatusGet));
    Host.Select({&silent});
    Host.Advance(4999ms);
    EXPECT_THAT(requestsOfASweep(), ElementsAre());
    Host.Advance(1ms);
    EXPECT_THAT(requestsOfASweep(), ElementsAre(PortAliasGet, PortStatusGet));
}

TEST_F(DynamicBanner, RepaintsOnlyForAChangeOrABlink)
{
    auto [device, remote] = Plug({});
    Host.Open<TModuleBannerDynamic>();
    TPaintCounter counter;
    Panel().Widget.installEventFilter(&counter);
    const auto paintsInTenSeconds = [&] {
        Poll(device);
        counter.Paints = 0;
        for (int second = 0; second < 10; ++second)
        {
            Host.Advance(1s);
            QApplication::processEvents();
        }
        return counter.Paints;
    };

    paintsInTenSeconds();
    EXPECT_EQ(paintsInTenSeconds(), 0);
    remote.SetLink(2, false);
    EXPECT_EQ(paintsInTenSeconds(), 1);
    remote.Leds.Ring = Lab::TLed::BlinkingGreen;
    paintsInTenSeconds();
    EXPECT_EQ(paintsInTenSeconds(), 10);
    remote.Leds.Ring = Lab::TLed::Green;
    paintsInTenSeconds();
    EXPECT_EQ(paintsInTenSeconds(), 0);
}
