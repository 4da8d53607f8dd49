// Discovery, logins, heartbeat, probes and the basic commands, byte by byte.
#include "protocol/sessions/Basics.h"
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Heartbeat.h"
#include "protocol/sessions/Login.h"
#include "protocol/sessions/Probes.h"
#include "support/Cable.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

class Basics : public testing::Test
{
protected:
    const TResult& Last() const { return Station.Results.back(); }

    static TByteVector Settings(const char* loggedIn, const std::string& name)
    {
        return Hex("0205 0107 01020304") + Hex(loggedIn) + Field(name, 256) + Field("Switch", 256) +
               Field("Hall 2", 256) + Field("Ann", 256) + Field("99.1", 256);
    }

    template <class S>
    const typename S::TProperty& Probe(const TByteVector& payload)
    {
        StartSession<S>(Device, nullptr, 15s);
        Station.Reply(Device, S::Command, {payload.begin(), payload.end() - 1});
        EXPECT_EQ(Last().Status, stSizeError);
        StartSession<S>(Device, nullptr, 15s);
        Station.Reply(Device, S::Command, payload);
        EXPECT_EQ(Last().Status, stOk);
        return Device.GetProperty<typename S::TProperty>();
    }

    TTestStation Station;
    TDevice& Device = Station.AddDevice({.PortNum = 2});
    TRecordingOwner Owner;
};

} // namespace

TEST_F(Basics, DiscoveryTypesADeviceOnlyFromAGoodReply)
{
    const int type = TDeviceType::Register({.Name = "Model"}, {"abc"});
    TSessionIntpFind::Find(&Owner, 0xC0A801FF);
    EXPECT_EQ(Station.Sent.at(0).Datagram, Hex("0000 0000 0004 000000000000 | 00000000"));

    DispatchPacket(9, Hex("0000 0000 0008 020000000001 | 98500190 000000"));
    DispatchPacket(9, Hex("0000 0005 0008 020000000001 | 98500190 00000000"));
    EXPECT_EQ(Owner.Results.at(0).Status, stSizeError);
    EXPECT_EQ(Owner.Results.at(1).Status, 5);
    EXPECT_NE(Device.GetIp(), 9u);

    const TByteVector reply = Hex("0000 0000 0008 020000000001 | 98500190 00000009");
    DispatchPacket(9, reply);
    EXPECT_EQ(Device.GetTypeIndex(), type);
    EXPECT_EQ(Device.GetIp(), 9u);
    EXPECT_EQ(Device.GetTypeId(), 0x90015098u);
}

TEST_F(Basics, LoginRequests)
{
    StartLogin(Device, {"admin", ""});
    EXPECT_EQ(Station.Sent.back().Datagram, Hex("0002 0000 0010 020000000001 | 930b70fbbc687be627fcfd6f3aaac71b"));
    StartLogin(Device, {std::string(20, 'a'), std::string(16, 'b')});
    EXPECT_EQ(Station.Sent.back().Payload(), Hex("4bfdd1aa794a81225fb39e30d5244391"));

    TDevice& router = Station.AddDevice({.Type = 0x17});
    SetLinuxLoginKey({.Key = 0x04030201, .Rotation = 8});
    StartLogin(router, {"ab", "cd"});
    EXPECT_EQ(Station.Sent.back().Datagram, Hex("0011 0000 0006 020000000002 | 60 60 43 44 67 65") + Zeros(60));
    StartLogin(router, {"a\x02", "cd"}); // the second byte scrambles to zero
    EXPECT_EQ(Station.Sent.back().Datagram, Hex("0011 0000 0001 020000000002 | 60") + Zeros(65));
    EXPECT_TRUE(StartLogin(router, {"a", std::string(62, 'x')}));
    EXPECT_FALSE(StartLogin(router, {"a", std::string(63, 'x')}));
    SetLinuxLoginKey({});

    StartLogout(router);
    EXPECT_EQ(Station.Sent.back().Datagram, Hex("0002 0000 0010 020000000002") + Zeros(16));
}

TEST_F(Basics, ALoginSurvivesAReplyThatWipesTheCredentialsMeanwhile)
{
    StartLogin(Device, {"admin", "secret"});
    Station.Read<TSessionBasicsSettingsGet>(Device, Settings("00", ""));
    ASSERT_EQ(Device.GetUser(), "");
    Station.Reply(Device, 2, Zeros(4));
    EXPECT_TRUE(Device.IsLogin());
    EXPECT_EQ(Device.GetPassword(), "secret");
}

TEST_F(Basics, AHeartbeatIsValidOnlyWithOneGoodEntryForEachPort)
{
    const std::pair<const char*, bool> cases[] = {
        {"0102", false},
        {"0102 0401010300 09000007", false},
        {"0102 0401010300 0a00000701", false},
        {"0102 0401010300 0900000701 000000", false},
        {"0102 0401010300 0900000701", true},
    };
    const auto heartbeat = [&]() -> const auto& { return Device.GetProperty<TPropertyHeartbeat>(); };
    for (const auto& [payload, valid] : cases)
    {
        Station.Reply(Device, 0xD00, Hex(payload));
        EXPECT_EQ(heartbeat().Valid, valid) << payload;
        EXPECT_EQ(Last().Status, stOk);
    }
    EXPECT_EQ(heartbeat().Head, 0x102);
    EXPECT_TRUE(heartbeat().Entries.at(0).LinkUp);
    EXPECT_EQ(heartbeat().Entries.at(1).SpeedDuplex, 7);
    Station.Reply(Device, 0xD00, Hex("01"));
    EXPECT_EQ(Last().Status, stSizeError);
    EXPECT_FALSE(heartbeat().Valid);
}

TEST_F(Basics, ProbesDecodeAndReportWithoutAName)
{
    const auto& ports = Probe<TSessionIntpPing2>(Hex("00000002 00000005 80000001"));
    EXPECT_EQ(std::tuple(ports.PowerFaults, ports.PortFaults.Bits(), ports.PortLinks.Bits()),
              std::tuple(2u, 5u, 0x80000001u));
    const auto& leds = Probe<TSessionIntpPing3>(Hex("010203040506"));
    EXPECT_EQ(std::tuple(leds.Pwr1, leds.Pwr2, leds.Pwr3, leds.RingMaster, leds.Ring, leds.Fault),
              std::tuple(1, 2, 3, 4, 5, 6));

    const std::string ssid(36, 's');
    const TByteVector wlan = Hex("0001 00000003 0000004b 0002") + Field(ssid, 36) + Field("3 clients", 256);
    const auto& first = Probe<TSessionIntpPing4>(wlan);
    EXPECT_EQ(std::tuple(first.OperationMode, first.SignalStrength, first.Encryption, first.Ssid),
              std::tuple(1, 75u, 2, ssid));
    EXPECT_EQ(Probe<TSessionIntpPing6>(wlan).ConnectionInfo, "3 clients");
    const TByteVector wan = Hex("0002 00000001 0004") + Field("yard", 36);
    EXPECT_EQ(Probe<TSessionIntpPing5>(wan).SecurityType, 4);
    EXPECT_EQ(Probe<TSessionIntpPing7>(wan).Ssid, "yard");
    EXPECT_EQ(Probe<TSessionIntpPing8>(Field("12345678abc", 256)).CpuInfo, "12345678");

    StartSession<TSessionIntpPing2>(Device, nullptr, 15s);
    Timers().Advance(15s);
    EXPECT_EQ(Last().Status, stTimeout);
    for (const TResult& result : Station.Results)
        EXPECT_EQ(result.Name, "");
}

TEST_F(Basics, SettingsNameTheDevice)
{
    TByteVector reply = Settings("01", "Line&#50;");
    EXPECT_EQ(Station.Read<TSessionBasicsSettingsGet>(Device, reply), stOk);
    const auto& settings = Device.GetProperty<TPropertyBasicsSettings>();
    EXPECT_EQ(Device.GetName(), "Line2");
    EXPECT_EQ(std::tuple(settings.KernelVersion, settings.FirmwareVersion, settings.HardwareVersion),
              std::tuple(0x205, 0x107, 0x01020304u));
    EXPECT_EQ(settings.Description + settings.Location + settings.Contact + settings.ObjectId, "SwitchHall 2Ann99.1");
    reply.pop_back();
    EXPECT_EQ(Station.Read<TSessionBasicsSettingsGet>(Device, reply), stSizeError);

    EXPECT_EQ(Station.Request<TSessionBasicsSettingsSet>(Device, {std::string(300, 'n'), "d", "l", "c"}),
              Field(std::string(256, 'n'), 256) + Field("d", 256) + Field("l", 256) + Field("c", 256));
    EXPECT_EQ(Station.Request<TSessionBasicsPassword>(Device, {"root", "0123456789abcdef"}),
              Field("root", 16) + Field("0123456789abcdef", 16));
}

TEST_F(Basics, AnIpConfigurationIsBroadcastAndReadBackFromTheReplysSource)
{
    EXPECT_EQ(Station.Request<TSessionBasicsIPConfSet>(Device, {{0xAA, 0xBB}, true, 0x0A000002, 0xFFFFFF00, 3, 4, 5}),
              Hex("aabb") + Zeros(14) + Hex("01 0a000002 ffffff00 00000003 00000004 00000005"));
    EXPECT_EQ(Station.Sent.back().Ip, 0xFFFFFFFF);
    DispatchPacket(0x0A000002, Hex("0107 0000 0004 020000000001 | 00000000"));
    EXPECT_EQ(std::pair(Station.Sent.back().Command(), Station.Sent.back().Ip), std::pair(0x106, 0x0A000002u));

    Station.Reply(Device, 0x106, Hex("02 eeeeeeee ffff0000 00000001 00000002 00000003"));
    const auto& ip = Device.GetProperty<TPropertyBasicsIPConf>();
    EXPECT_EQ(std::tuple(ip.Dhcp, ip.Netmask, ip.Gateway, ip.Dns1, ip.Dns2), std::tuple(true, 0xFFFF0000, 1u, 2u, 3u));
}

TEST_F(Basics, OnlyAGoodFactoryDefaultRebootsAndAnyRebootReplyLogsOut)
{
    EXPECT_EQ(Station.Request<TSessionBasicsDefault>(Device, {.KeepAddress = true, .Reboot = true}), Hex("00000002"));
    Station.Reply(Device, 0x10F, Zeros(4), stFormatError);
    EXPECT_EQ(Station.Request<TSessionBasicsDefault>(Device, {.KeepAccount = true, .Reboot = true}), Hex("00000001"));
    EXPECT_EQ(Station.Sent.size(), 2u);
    Station.Reply(Device, 0x10F, Zeros(4));
    EXPECT_EQ(Station.Sent.back().Command(), 0x103);

    Device.SetCredentials({"admin", ""});
    Device.SetLogin(true);
    Station.Reply(Device, 0x103, Zeros(4), 7);
    EXPECT_EQ(std::pair(Last().Name, Last().Status), std::pair(std::string_view("Reboot"), TStatus(7)));
    EXPECT_FALSE(Device.IsLogin());
}

TEST_F(Basics, TheFollowUpReadsSetStateBits)
{
    Station.Read<TSessionIntpSipGet>(Device, Hex("00 01 0005"));
    EXPECT_TRUE(Device.HasState(dsSip));
    Station.Read<TSessionIntpSipGet>(Device, Hex("01 00 0005"));
    EXPECT_FALSE(Device.HasState(dsSip));

    const TCable cable(1);
    const auto own = cable.Mac.Octets();
    Station.Read<TSessionBasicsCardMacGet>(Device, {own.begin(), own.end()});
    EXPECT_TRUE(Device.HasState(dsCardMac));
    Station.Read<TSessionBasicsCardMacGet>(Device, Hex("000000000000"));
    EXPECT_FALSE(Device.HasState(dsCardMac));
}
