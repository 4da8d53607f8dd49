// Rings and spanning trees, byte by byte.
#include "protocol/sessions/Mstp.h"
#include "protocol/sessions/Rings.h"
#include "protocol/sessions/Rstp.h"
#include "support/CommandBench.h"

using namespace Intp;
using std::tuple;
using testing::ElementsAre;

using RedundancyCommands = TCommandBench;

TEST_F(RedundancyCommands, Rings)
{
    EXPECT_EQ(Read<TSessionRedundancyGet>(0x307, Hex("00 07")).RedundancyType, 7);

    const TByteVector block = Hex("01 00 02 03 01 ff 04 00 05");
    const auto ring = Read<TSessionRedundancySringGet>(0x300, block);
    EXPECT_EQ(tuple(ring.Master, ring.RingPort2, ring.ControlPort, ring.CouplingPort, ring.HomingPort),
              tuple(false, 3, 255, 4, 5));
    EXPECT_EQ(Write<TSessionRedundancySringSet>(0x301, ring), block);
    EXPECT_EQ(Write<TSessionRedundancyTindrelSet>(0x319, Read<TSessionRedundancyTindrelGet>(0x318, Hex("02"))),
              Hex("01"));

    const TByteVector central = block + Hex("00000100 01020304 05060708 01 09 0a 0b 0000000c");
    const auto rings = Read<TSessionRedundancyCSringGet>(0x30A, central + Hex("0d 0e"));
    EXPECT_EQ(tuple(rings.CentralRingEnabled[2], rings.CentralRingPort2[0], rings.DualRingPort2, rings.AuxValue),
              tuple(true, 5, 10, 12u));
    EXPECT_EQ(Station.Read<TSessionRedundancyCSringGet>(Device, central), stBadReply);

    const auto corvish = Read<TSessionRedundancyCorvishGet>(0x308, Hex("02 00000001 00000003 02 09"));
    EXPECT_EQ(tuple(corvish.Root, corvish.PortEnableMask.Bits(), corvish.PortMemberMask.Bits()), tuple(2, 1u, 3u));
    EXPECT_THAT(corvish.PortStates, ElementsAre(2, 9));
    EXPECT_EQ(Station.Read<TSessionRedundancyCorvishGet>(Device, Zeros(12)), stBadReply);
    const auto& kept = Device.GetProperty<TPropertyRedundancyCorvish>();
    EXPECT_EQ(tuple(kept.Valid, kept.Root, kept.PortEnableMask.Bits()), tuple(false, 2, 1u));
    EXPECT_EQ(Write<TSessionRedundancyCorvishSet>(0x309, {1, TPortMask(2), 2}), Hex("01 00000002 00000000 00 00"));
    EXPECT_FALSE(Station.Request<TSessionRedundancyCorvishSet>(Device, {.PortCount = 1}));

    const auto wistrel = Read<TSessionRedundancyWistrelGet>(0x30C, Hex("01 02 03 04"));
    EXPECT_EQ(tuple(wistrel.Vendor, wistrel.RingPort1), tuple(2, 3));
    EXPECT_EQ(Write<TSessionRedundancyWistrelSet>(0x30D, wistrel), Hex("01 02 03 04"));
}

TEST_F(RedundancyCommands, RstpAndFastRecovery)
{
    const TByteVector settings = Hex("01 8000 14 02 0f | 00030d40 80 02 01 00 | 00000001 10 00 00 01");
    const auto rstp = Read<TSessionRedundancyRstpGet>(0x302, settings + Zeros(7));
    EXPECT_EQ(tuple(rstp.BridgePriority, rstp.MaxAge, rstp.ForwardDelay, rstp.Ports.at(0).PathCost,
                    rstp.Ports[0].AdminP2p, rstp.Ports[1].AdminNonStp),
              tuple(32768, 20, 15, 200000u, 2, true));
    EXPECT_EQ(Write<TSessionRedundancyRstpSet>(0x303, rstp), settings);
    EXPECT_EQ(Station.Read<TSessionRedundancyRstpGet>(Device, Zeros(21)), stBadReply);

    const auto info = Read<TSessionRedundancyRstpInfoGet>(0x304, Hex("01 0102030405060708 1000 ff 00000009 14 02 0f") +
                                                                     Zeros(10) + Hex("00000007 80 02 00 01 09 05"));
    EXPECT_EQ(tuple(info.RootBridgeId[7], info.RootPriority, info.RootPort, info.RootPathCost, info.RootForwardDelay),
              tuple(8, 4096, 255, 9u, 15));
    EXPECT_EQ(tuple(info.Ports.at(1).StpNeighbor, info.Ports[1].State, info.Ports[1].Role), tuple(true, 9, 5));

    const auto recovery = Read<TSessionRedundancyFastRecoveryGet>(0x305, Hex("01 02 00"));
    EXPECT_EQ(Write<TSessionRedundancyFastRecoverySet>(0x306, recovery), Hex("01 02 00"));
    EXPECT_EQ(Station.Read<TSessionRedundancyFastRecoveryGet>(Device, Hex("01 02 03")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionRedundancyFastRecoveryGet>(Device, Zeros(4)), stBadReply);
}

TEST_F(RedundancyCommands, Mstp)
{
    const TByteVector bridge = Hex("01 03") + Field("PLANT", 32) + Hex("0001 8000 0f 02 14 28");
    const auto mstp = Read<TSessionMSTPSettingGet>(0x30E, bridge + Hex("00000001 00000002 1000 03") +
                                                              Field("ROOT", 32) + Hex("04 05 06 07 08 09 0000000a"));
    EXPECT_EQ(tuple(mstp.ForwardDelay, mstp.MaxAge, mstp.RootMacLow, mstp.RootConfigName, mstp.RootMaxAge,
                    mstp.RootForwardDelay, mstp.RootPort, mstp.RootPathCost),
              tuple(15, 20, 2u, "ROOT", 5, 7, 9, 10u));
    EXPECT_EQ(Write<TSessionMSTPSettingSet>(0x30F, mstp), bridge);

    const auto ports =
        Read<TSessionMSTPPortGet>(0x310, Hex("01") + Repeat(Hex("00000001 00000002 80 02 01 00 01 01"), 2));
    EXPECT_EQ(tuple(ports.Ports.at(1).OperPathCost, ports.Ports[1].AdminEdge, ports.Ports[1].OperEdge),
              tuple(2u, false, true));
    EXPECT_EQ(Write<TSessionMSTPPortSet>(0x311, {{ports.Ports}}),
              Hex("00") + Repeat(Hex("00000001 00000000 80 02 00 00 00 01"), 2));

    const TByteVector reply =
        Hex("01 01 03") + Field("10-20", 1023) + Hex("ffff 7000 b0b1b2b3b4b5b6b7 00000009 02") + Field("Port.03", 17);
    const auto instance = Read<TSessionMSTPXstInfoGet>(0x312, reply);
    EXPECT_EQ(tuple(instance.RegionalRootHigh, instance.RegionalRootLow, instance.PathCost, instance.RootPortName),
              tuple(0xB2B3B1B0, 0xB7B6B5B4, 9u, "Port.03"));
    TDevice& plain = Station.AddDevice({.Type = 1});
    Station.Read<TSessionMSTPXstInfoGet>(plain, reply);
    EXPECT_EQ(plain.GetProperty<TPropertyMSTPXstInfo>().RegionalRootHigh, 0xB0B1B2B3);
    EXPECT_EQ(Write<TSessionMSTPXstSet>(0x314, instance), Hex("03 01 7000") + Field("10-20", 1024));

    const auto table = Read<TSessionMSTPXstPortGet>(0x315, Hex("01 03") + Repeat(Hex("00000001 00000002 80 03 04"), 2));
    EXPECT_EQ(tuple(table.Instance, table.Ports.at(1).State, table.Ports[1].Role), tuple(3, 3, 4));
    EXPECT_EQ(Write<TSessionMSTPXstPortSet>(0x316, {{table.Ports}, 3}),
              Hex("00 03") + Repeat(Hex("00000001 00000000 80 00 00"), 2));

    EXPECT_EQ(Write<TSessionMSTPXstInfoSet>(0x313, {15}), Hex("0f"));
    EXPECT_EQ(Write<TSessionMSTPXstPortInfoSet>(0x317, {0}), Hex("00"));
    Station.Reply(Device, 0x317, Zeros(4));
    EXPECT_EQ(tuple(Station.Sent.back().Command(), Station.Results.back().Name), tuple(0x315, "MSTPXstInfoSet"));
}
