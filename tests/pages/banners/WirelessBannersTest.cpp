#include "pages/system/banners/WirelessBanners.h"

#include "BannerTest.h"
#include "pages/system/banners/FactSheet.h"

using namespace Intp;
using Operator::WithIsolates;
using testing::ElementsAre;

namespace
{

class WirelessBanner : public TBannerTest
{
protected:
    // Its two WLANs differ in everything.
    TLabPair PlugWireless(int type)
    {
        const TLabPair pair = Plug({.PortNum = 4, .Type = type});
        pair.Remote.Wlans = {
            {{.Mode = 2, .Encryption = 0, .Signal = 75, .Ssid = "hall", .LinkMask = 0x2},
             {.Mode = 4, .Encryption = 4, .Signal = 9, .Ssid = "yard", .ConnectionInfo = "up", .LinkMask = 0x5}}};
        PollWlans(pair.Device);
        return pair;
    }

    void PollWlans(TDevice& device)
    {
        Probe<TSessionIntpPing4, TSessionIntpPing5, TSessionIntpPing6, TSessionIntpPing7, TSessionIntpPing8>(device);
    }

    QStringList Lines() { return Operator::Find<Banners::TFactSheet>(Window()).Lines(); }
};

} // namespace

TEST_F(WirelessBanner, AccessPointSwapsTextsAndLinksAtOnce)
{
    PlugWireless(6);
    Host.Open<TModuleBannerAPDynamic>();
    EXPECT_EQ(Panel().Sockets(), "1- 3-/2+ 4-");
    EXPECT_EQ(Panel().Leds(), "");
    EXPECT_THAT(Lines(), ElementsAre("Operation Mode  :  AP", "Signal Strength :  75%", "Encryption  :  No encryption",
                                     WithIsolates("SSID :  {hall}"),
                                     "AP-Client/Client Connection Info :  ", WithIsolates("CPU Information  : {12}%")));

    Operator::Choose(Window(), "WLAN", "WLAN 2");
    EXPECT_EQ(Panel().Sockets(), "1+ 3+/2- 4-");
    EXPECT_THAT(Lines(),
                ElementsAre("Operation Mode  :  Client", "Signal Strength  :  9%", "Encryption  :  802.1X",
                            WithIsolates("SSID  :  {yard}"), WithIsolates("AP-Client/Client Connection Info  :  {up}"),
                            WithIsolates("CPU Information  : {12}%")));
}

TEST_F(WirelessBanner, RouterOffersWhatItsTypeHas)
{
    TDevice& twoWlans = PlugWireless(7).Device;
    Host.Open<TModuleBannerARDynamic>();
    Operator::Choose(Window(), "WLAN", "WLAN 2");
    EXPECT_THAT(Lines(), ElementsAre("WAN Connection Type : Wireless/Client", "Security Type                : 802.1X",
                                     WithIsolates("SSID                             :  {yard}")));

    Host.Select({&PlugWireless(7).Device});
    EXPECT_EQ(Operator::TextOf(Window(), "WLAN"), "WLAN 2");

    Host.Select({&PlugWireless(8).Device});
    EXPECT_FALSE(Operator::Shows(Window(), "WLAN"));
    EXPECT_FALSE(Operator::Shows(Window(), "WLAN status"));
    EXPECT_EQ(Panel().Sockets(), "1- 3-/2+ 4-");

    Host.Select({&twoWlans});
    EXPECT_EQ(Operator::TextOf(Window(), "WLAN"), "WLAN 1");
    EXPECT_TRUE(Operator::Shows(Window(), "WLAN status"));
    EXPECT_EQ(Lines()[0], "WAN Connection Type : PPPoE");
}

TEST_F(WirelessBanner, KeepsAValueOnlyForItsOwnDeviceAndWlan)
{
    auto [device, remote] = PlugWireless(6);
    Host.Open<TModuleBannerAPDynamic>();
    remote.Wlans[0].Mode = remote.Wlans[1].Mode = 7;
    PollWlans(device);
    Tick();
    EXPECT_EQ(Lines()[0], "Operation Mode  :  AP");
    Operator::Choose(Window(), "WLAN", "WLAN 2");
    EXPECT_EQ(Lines()[0], "Operation Mode  :  ");

    Host.Select({&Plug({.PortNum = 2, .Type = 3}).Device});
    EXPECT_FALSE(Operator::Shows(Window(), "WLAN"));
    EXPECT_EQ(Panel().Sockets(), "1./2.");
    for (const QString& line : Lines())
        EXPECT_TRUE(line.trimmed().endsWith(':')) << line.toStdString();
}
