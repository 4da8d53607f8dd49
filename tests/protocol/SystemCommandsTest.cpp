// Services, options, PoE and monitoring, byte by byte.
#include "lab/commands/Monitoring.h"
#include "protocol/sessions/Monitoring.h"
#include "protocol/sessions/Options.h"
#include "protocol/sessions/Poe.h"
#include "protocol/sessions/Services.h"
#include "support/CommandBench.h"
#include "support/MemoryLab.h"

using namespace Intp;
using std::tuple;

using SystemCommands = TCommandBench;

TEST_F(SystemCommands, Services)
{
    const auto sntp =
        Read<TSessionBasicsSntpGet>(0x10D, Hex("01 0016 0a000005 ffffffff 02 00000001 00000002 0000003c"));
    EXPECT_EQ(tuple(sntp.TimeZone, sntp.Server, sntp.CurrentTime, sntp.DaylightEnd), tuple(22, 0x0A000005u, ~0u, 2u));
    EXPECT_EQ(Write<TSessionBasicsSntpSet>(0x10E, sntp), Hex("01 0016 0a000005 01 00000001 00000002 0000003c"));

    const TByteVector pool = Hex("01 00000001 00000002 00000003 00000004 00000005 00000006");
    const auto dhcp = Read<TSessionBasicsDhcpGet>(0x110, pool);
    EXPECT_EQ(tuple(dhcp.StartIp, dhcp.EndIp, dhcp.Netmask, dhcp.Gateway, dhcp.Dns), tuple(1u, 2u, 3u, 4u, 5u));
    EXPECT_EQ(Write<TSessionBasicsDhcpSet>(0x111, dhcp), pool);

    const auto lease =
        Read<TSessionBasicsDhcpEntry>(0x112, Hex("ffffffff 0a000007 000000000009 0004 0003 00000e10 ff")).Entries.at(0);
    EXPECT_EQ(tuple(lease.Ip, lease.ClientId.Number(), lease.Type, lease.Lease), tuple(0x0A000007u, 9u, 4, 3600u));
    EXPECT_EQ(Station.Read<TSessionBasicsDhcpEntry>(Device, Zeros(14) + Hex("0005 0000 00000000")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionBasicsDhcpEntry>(Device, Zeros(14) + Hex("0000 0004 00000000")), stBadReply);

    const auto bindings = Read<TSessionBasicsDhcpPortIpGet>(0x113, Hex("00000000 0a000002 ffff"));
    EXPECT_EQ(bindings.Entries.at(1).Ip, 0x0A000002u);
    EXPECT_EQ(Write<TSessionBasicsDhcpPortIpSet>(0x114, {bindings.Entries}), Hex("00000000 0a000002"));
    EXPECT_EQ(Station.Read<TSessionBasicsDhcpPortIpGet>(Device, Zeros(4)), stBadReply);

    const TByteVector sources =
        Hex("01 00000001") + Field(std::string(256, 'c'), 256) + Hex("00 00000002") + Field("f", 256);
    const auto provision = Read<TSessionBasicsAutoProvisionGet>(0x116, sources);
    EXPECT_EQ(tuple(provision.ConfigFile.size(), provision.FirmwareServer, provision.FirmwareFile),
              tuple(256u, 2u, "f"));
    EXPECT_EQ(Write<TSessionBasicsAutoProvisionSet>(0x117, provision), sources);
}

TEST_F(SystemCommands, Options)
{
    const auto storm = Read<TSessionAdvConBSFGet>(0x118, Hex("01 00 02 00 09"));
    EXPECT_EQ(tuple(storm.FloodedFilter, storm.MulticastFilter, storm.BroadcastFilter), tuple(true, true, false));
    EXPECT_EQ(Write<TSessionAdvConBSFSet>(0x119, storm), Hex("01 00 01 00 09"));
    EXPECT_EQ(Write<TSessionAgingTimeSet>(0x11B, Read<TSessionAgingTimeGet>(0x11A, Hex("02 05"))), Hex("02 01"));
    EXPECT_EQ(Write<TSessionJumboFrameSet>(0x11D, Read<TSessionJumboFrameGet>(0x11C, Hex("02"))), Hex("01"));
    EXPECT_EQ(Write<TSessionLocationAlertSet>(0x11F, Read<TSessionLocationAlertGet>(0x11E, Hex("00"))), Hex("00"));
    EXPECT_EQ(Write<TSessionDipSwitchModeSet>(0x123, Read<TSessionDipSwitchModeGet>(0x122, Hex("01"))), Hex("01"));
    const auto lldp = Read<TSessionLldpGet>(0xB00, Hex("01 ff 011e"));
    EXPECT_EQ(lldp.Interval, 286);
    EXPECT_EQ(Write<TSessionLldpSet>(0xB01, lldp), Hex("01 00 011e"));
}

TEST_F(SystemCommands, Poe)
{
    const auto supply = Read<TSessionPOEGet>(0xC00, Hex("00f0 000e 00c8 01e0 02 05 01 00 01 01"));
    EXPECT_EQ(tuple(supply.PowerAvailable, supply.PowerConsumption, supply.SupplyVoltage, supply.FirmwareMinor),
              tuple(240, 14, 480, 5));
    EXPECT_EQ(Write<TSessionPOESet>(0xC01, supply), Hex("00c8 01 00 01"));

    const auto port =
        Read<TSessionPOETableGet>(0xC02, Hex("01 00 02 03 55f0 1f 0064 01db 128e 04 08 | ff")).Entries.at(0);
    EXPECT_EQ(tuple(port.Mode, port.Current, port.Voltage, port.Power, port.DeterminedClass, port.PortOffset),
              tuple(31, 100, 475, 4750, 4, 8));
    EXPECT_EQ(Write<TSessionPOETableSet>(0xC03, {{{port, port, port}}}), Repeat(Hex("01 00 02 03 55f0"), 3));
    EXPECT_FALSE(Station.Request<TSessionPOETableSet>(Device, {}));
    EXPECT_EQ(Station.Read<TSessionPOETableGet>(Device, Zeros(14)), stBadReply);

    const auto ping = Read<TSessionAutoPingGet>(0xC04, Hex("01 00 04 | 1e 03 02 0a000009 0f 00000002 00000078"));
    EXPECT_EQ(tuple(ping.PortOffset, ping.Entries.at(0).Retry, ping.Entries[0].Errors, ping.Entries[0].Total),
              tuple(4, 3, 2u, 120u));
    EXPECT_EQ(Write<TSessionAutoPingSet>(0xC05, {true, false, {ping.Entries[0]}}), Hex("01 00 | 1e 03 02 0a000009 0f"));
    EXPECT_EQ(Station.Read<TSessionAutoPingGet>(Device, Zeros(18)), stBadReply);
}

TEST_F(SystemCommands, Monitoring)
{
    const auto macs = Read<TSessionMonitorMacGet>(0xA00, Hex("00000000 02 000000000001 05 | 00 000000000002 00"));
    EXPECT_EQ(tuple(macs.Entries.at(0).Port, macs.Entries[0].Static, macs.Entries.at(1).Static), tuple(2, true, false));
    EXPECT_EQ(Station.Read<TSessionMonitorMacGet>(Device, Hex("00000000 03 000000000001 00")), stBadReply);

    const TByteVector six = Hex("00000001 00000002 00000003 00000004 00000005 00000006");
    const auto first = Read<TSessionMonitorPortGet>(0xA02, Zeros(24) + six + Zeros(10)).Entries.at(1);
    EXPECT_EQ(tuple(first.TxBad, first.RxGood, first.TxAbort, first.Collision), tuple(2u, 3u, 5u, 6u));
    const auto second = Read<TSessionMonitorPort2Get>(0xA02, Zeros(36) + six + Hex("00000007 00000008 00000009"));
    EXPECT_EQ(tuple(second.Entries.at(1).Dropped, second.Entries[1].RxMcast), tuple(7u, 9u));
    EXPECT_EQ(Station.Read<TSessionMonitorPort2Get>(Device, Zeros(48)), stBadReply);

    const auto mirror = Read<TSessionMonitorMirrorGet>(0xA04, Hex("00 01 00000006 00000001"));
    EXPECT_EQ(tuple(mirror.DestTx, mirror.SrcRxMask.Bits()), tuple(1, 6u));
    EXPECT_EQ(Write<TSessionMonitorMirrorSet>(0xA05, mirror), Hex("00 01 00000006 00000001"));
    EXPECT_EQ(Station.Read<TSessionMonitorMirrorGet>(Device, Hex("00 02") + Zeros(8)), stBadReply);
    const auto mirror2 = Read<TSessionMonitorMirror2Get>(0xA08, Hex("03 01 00 ff"));
    EXPECT_EQ(mirror2.SrcPort, 1);
    EXPECT_EQ(Write<TSessionMonitorMirror2Set>(0xA09, mirror2), Hex("03 01 00 00"));
    EXPECT_EQ(Station.Read<TSessionMonitorMirror2Get>(Device, Hex("04 00 00 00")), stBadReply);

    EXPECT_EQ(Read<TSessionMonitorEventGet>(0xA06, Zeros(4) + Field("h", 128) + Field("t", 128)).Entries.at(0).Text,
              "t");

    const auto sfp =
        Read<TSessionMonitorSFPGet>(0xA0D, Hex("02 00 55") + Field("0123456789", 10) + Hex("3131 0002 0003 0004 0005"));
    EXPECT_EQ(tuple(sfp.Entries.at(0).Port, sfp.Entries[0].TxBias, sfp.Entries[0].RxPower), tuple("0123456789", 3, 5));
    EXPECT_EQ(Write<TSessionMonitorSFPSet>(0xA0E, sfp), Hex("01 00 55"));
    EXPECT_EQ(Station.Read<TSessionMonitorSFPGet>(Device, Zeros(22)), stBadReply);
}

TEST(MacTable, ReadTwiceAtOnceHoldsEachEntryOnce)
{
    TMemoryLab lab;
    auto [device, remote] = lab.Connect();
    remote.State<Lab::TMonitoring>().Macs.resize(259);
    QueryDevice<TSessionMonitorMacGet>(&device);
    EXPECT_EQ(lab.Run<TSessionMonitorMacGet>(device), stOk);
    EXPECT_EQ(lab.Results.size(), 2u);
    EXPECT_EQ(device.GetProperty<TPropertyMonitorMac>().Entries.size(), 259u);
}
