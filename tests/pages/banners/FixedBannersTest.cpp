#include "pages/system/banners/FixedBanners.h"

#include "BannerTest.h"
#include "pages/StatusServer.h"
#include "pages/SyslogServer.h"

#include <QAbstractButton>

using testing::ElementsAre;

namespace
{

constexpr int RedundancyGet = 0x307;

struct TMonitor : Status::TStatusServer
{
    void AddDevice(Intp::TDevice*) override {}
    uint32_t GetStatus(const Intp::TDevice*) const override { return Bits; }

    uint32_t Bits = 0;
};

struct TStore : Syslog::TSyslogServer
{
    Syslog::TSenderSummary GetSummary(uint32_t address) const override { return Senders[address]; }
    void OpenViewer(uint32_t address) override { Senders[address].Unread = 0; }

    mutable std::map<uint32_t, Syslog::TSenderSummary> Senders;
};

class FixedBanner : public TBannerTest
{
protected:
    static void Run(Lab::TDevice& remote, uint8_t redundancy, bool isEnabled = true)
    {
        remote.Faults.Handlers[RedundancyGet] = [=](Lab::TCall& call) {
            call.Reply(Lab::TWriter().Flag(isEnabled).U8(redundancy).U16(0));
        };
    }

    QString Checked()
    {
        QStringList captions;
        for (const auto* button : Window().findChildren<QAbstractButton*>())
            if (button->isChecked())
                captions << button->text();
        return captions.join(", ");
    }

    QString Lamps()
    {
        static const QMap<QString, QString> letters{{"#008000", "G"}, {"#ff0000", "R"}, {"#c0c0c0", "s"}};
        QString lamps;
        for (const char* name : {"Online/Offline", "Query Failure", "IP different", "Device Fault"})
        {
            const QImage lamp = Operator::Find<Banners::TStatusLamp>(Window(), name).grab().toImage();
            lamps += letters.value(lamp.pixelColor(lamp.width() / 2, lamp.height() / 2).name(), "?");
        }
        return lamps;
    }
};

} // namespace

TEST_F(FixedBanner, EachModelHasItsOwnSocketsAndRadios)
{
    const struct
    {
        std::unique_ptr<TModule> (*Make)();
        const char* Sockets;
        const char* Radios; // for the redundancy types 0 to 7
    } cases[] = {
        {MakePage<TModuleBannerDellomar>, "1+ 3+ 5- 7- 9./2- 4- 6- 8+ 10.", "|&Kavrin|RSTP||Vellock|Wistrel|MSTP|"},
        {MakePage<TModuleBannerEbbrick>, "1+ 3+ 5- 7- G1./2- 4- 6- 8+ G2.", "|&Kavrin|RSTP||Vellock|Wistrel|MSTP|"},
        {MakePage<TModuleBannerBrundel>, "1+ 3+ 5- 7-/2- 4- 6- 8+", "|&Kavrin|RSTP||Vellock|Wistrel|MSTP|"},
        {MakePage<TModuleBannerCoskel>, "1+ 3+ 5- G1-/2- 4- 6- G2+", "|&Kavrin|RSTP||Vellock|Wistrel|MSTP|"},
        {MakePage<TModuleBannerJastrel>, "1+ 3+ 5-/2- 4- 6-", "|&Kavrin|&RSTP|||||"},
        {MakePage<TModuleBannerHollaby>, "1+ 2- 3+ 4- 5-", "|&Kavrin|&RSTP|&Fast Recovery||||"},
        {MakePage<TModuleBannerKeplund>, "1+ 2- 3+ 4-", "|&Kavrin|&RSTP|&Fast Recovery||||"},
        {MakePage<TModuleBannerGeneral>, "", "|||||||"},
    };
    auto [device, remote] = Plug({.PortNum = 8}, 0x85);
    for (const auto& each : cases)
    {
        Host.Open(each.Make());
        EXPECT_EQ(Panel().Sockets(), each.Sockets);
        QStringList radios;
        for (uint8_t type = 0; type < 8; ++type)
        {
            Run(remote, type, false);
            Tick();
            radios << Checked();
        }
        EXPECT_EQ(radios.join('|'), each.Radios);
    }
}

TEST_F(FixedBanner, ReadsTheRedundancyEveryFiveSecondsUntilLeft)
{
    auto [device, remote] = Plug({});
    Run(remote, 2);
    TModule& banner = Host.Open<TModuleBannerKeplund>();
    EXPECT_EQ(Checked(), "&Hardware Mode, &RSTP");

    remote.Faults.Handlers[RedundancyGet] = [](Lab::TCall& call) { call.Refuse(Intp::stFormatError); };
    Tick();
    EXPECT_EQ(Checked(), "");

    EXPECT_TRUE(banner.Leave(false));
    Tick();
    Host.Open<TModuleBannerGeneral>();
    Tick();
    EXPECT_EQ(remote.Count(RedundancyGet), 2u);
}

TEST_F(FixedBanner, LampsShowTheMonitorsBitsAndTheDevicesFaults)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 2});
    Host.Open<TModuleBannerJastrel>();
    EXPECT_EQ(Lamps(), "GGGs");
    EXPECT_EQ(Panel().Sockets(), "1. 3. 5./2. 4. 6.");

    TMonitor monitor;
    Host.StatusServer = &monitor;
    const auto lampsAfterPoll = [&](uint32_t bits) {
        monitor.Bits = bits;
        Poll(device);
        Tick();
        return Lamps();
    };
    EXPECT_EQ(lampsAfterPoll(Status::sfOffline | Status::sfIpDifferent), "RGRG");
    remote.Ports[1].Alarm = true;
    EXPECT_EQ(lampsAfterPoll(Status::sfQueryFail), "GRGR");
    remote.Ports[1].Alarm = false;
    remote.PowerFaults = 2;
    EXPECT_EQ(lampsAfterPoll(0), "GGGR");

    Intp::DeleteDevice(device.GetMac());
    EXPECT_TRUE(Operator::Shows(Window(), "(Not Available)"));
    EXPECT_EQ(Lamps(), "ssss");
    EXPECT_EQ(Panel().Sockets(), "1. 3. 5./2. 4. 6.");
}

TEST_F(FixedBanner, CountsSyslogMessagesAndOpensThem)
{
    auto [device, remote] = Plug({});
    Host.Open<TModuleBannerDellomar>();
    const auto texts = [&] {
        return QStringList{Operator::TextOf(Window(), "Num"), Operator::TextOf(Window(), "Unread"),
                           Operator::TextOf(Window(), "Last time")};
    };
    EXPECT_THAT(texts(), ElementsAre("0", "0", ""));
    EXPECT_FALSE(Operator::IsEnabled(Window(), "Open Log"));

    TStore store;
    store.Senders[device.GetIp()] = {3, 1, QDateTime({2026, 3, 9}, {17, 4, 5})};
    Host.SyslogServer = &store;
    Tick();
    EXPECT_THAT(texts(), ElementsAre("3", "1", "17:04:05"));

    Operator::Click(Window(), "Open Log");
    Tick();
    EXPECT_THAT(texts(), ElementsAre("3", "0", "17:04:05"));
}
