// Ports, trunks, VLANs, QoS and multicast, byte by byte.
#include "protocol/sessions/Igmp.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Qos.h"
#include "protocol/sessions/Trunks.h"
#include "protocol/sessions/Vlan.h"
#include "support/CommandBench.h"

using namespace Intp;
using std::tuple;
using testing::ElementsAre;

namespace
{

using SwitchingCommands = TCommandBench;

TByteVector Alias(const std::string& text, uint8_t port)
{
    return Field(text, 129) + TByteVector{port};
}

} // namespace

TEST_F(SwitchingCommands, Ports)
{
    const auto names = Read<TSessionPortNameGet>(0x200, Field("Gigabit1", 8) + Field("Port.XX", 8) + Field("T1", 15));
    EXPECT_THAT(names.Names, ElementsAre("Gigabit1", "Port.XX", "T1"));
    EXPECT_EQ(tuple(names.IsPlaceholder(0), names.IsPlaceholder(1), names.IsPlaceholder(3)), tuple(false, true, false));

    const auto port = Read<TSessionPortConfigGet>(0x201, Hex("ffffffff | 02 09 05 07 02 00")).Entries.at(0);
    EXPECT_EQ(tuple(port.Port, port.PortType, port.Enabled, port.SpeedDuplex, port.FlowControl, port.Security),
              tuple(2, 9, true, 7, 2, false));
    EXPECT_EQ(Write<TSessionPortConfigSet>(0x202, {{port, port, port}}), Zeros(4) + Repeat(Hex("02 01 07 02 00"), 3));
    EXPECT_FALSE(Station.Request<TSessionPortConfigSet>(Device, {{port, port, port, port}}));
    EXPECT_FALSE(Station.Request<TSessionPortConfigSet>(Device, {}));

    EXPECT_EQ(Read<TSessionPortStatusGet>(0x203, Zeros(5) + Hex("04 01 00 03 01")).Entries.at(1).SpeedDuplex, 3);

    const TByteVector limitBytes = Zeros(9) + Hex("03 00010203 00000400");
    const auto limits = Read<TSessionPortLimitGet>(0x204, limitBytes).Entries;
    EXPECT_EQ(tuple(limits.at(1).FrameType, limits[1].Ingress, limits[1].Egress), tuple(3, 0x10203u, 1024u));
    EXPECT_EQ(Write<TSessionPortLimitSet>(0x205, {limits}), limitBytes);

    const auto rates = Read<TSessionPortLimit2Get>(0x209, Hex("1000 2000 | 0001 ffff")).Entries;
    EXPECT_EQ(tuple(rates.at(0).InRate, rates[0].OutRate, rates.at(1).InRate), tuple(16, 32, 256));
    EXPECT_EQ(Write<TSessionPortLimit2Set>(0x20A, {rates}), Hex("1000 2000 | 0001 ffff"));

    EXPECT_EQ(Write<TSessionPortAliasSet>(0x20C, {2, std::string(200, 'a')}), Alias(std::string(128, 'a'), 2));
}

TEST_F(SwitchingCommands, RefusedPortReplies)
{
    EXPECT_EQ(Station.Read<TSessionPortNameGet>(Device, Zeros(23)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionPortConfigGet>(Device, Zeros(4)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionPortConfigGet>(Device, Zeros(4 + 4 * 6)), stBadReply);
    for (const char* entry : {"03 00 00 00 00 00", "00 0a 00 00 00 00", "00 00 00 08 00 00", "00 00 00 00 03 00"})
        EXPECT_EQ(Station.Read<TSessionPortConfigGet>(Device, Zeros(4) + Hex(entry)), stOutOfRange) << entry;
    TDevice& second = Station.AddDevice({.PortNum = 2, .Type = 0x10});
    EXPECT_EQ(Station.Read<TSessionPortConfigGet>(second, Zeros(8) + Hex("01 00")), stOk);
    EXPECT_EQ(Station.Read<TSessionPortConfigGet>(second, Zeros(8) + Hex("02 00")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionPortStatusGet>(Device, Zeros(15)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionPortLimitGet>(Device, Hex("04") + Zeros(17)), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionPortLimit2Get>(Device, Zeros(7)), stBadReply);
}

TEST_F(SwitchingCommands, TheAliasChainReportsOnceAtTheLastPort)
{
    TRecordingOwner owner;
    QueryDevice<TSessionPortAliasGet>(&Device, &owner);
    Station.Reply(Device, 0x20B, Alias(std::string(129, 'a'), 0));
    EXPECT_TRUE(Station.Results.empty());
    Station.Reply(Device, 0x20B, Alias("PLC", 1));

    EXPECT_EQ(tuple(Station.Sent.size(), Station.Results.size(), owner.Results.size()), tuple(2u, 1u, 0u));
    const auto& record = Device.GetProperty<TPropertyPortAlias>();
    EXPECT_TRUE(record.Valid);
    EXPECT_THAT(record.Aliases, ElementsAre(std::string(128, 'a'), "PLC"));
}

TEST_F(SwitchingCommands, TheAliasChainOfAFaultyDeviceEnds)
{
    Read<TSessionPortAliasGet>(0x20B, Alias("last", 1));
    EXPECT_EQ(Station.Read<TSessionPortAliasGet>(Device, Alias("beyond", 2)), stOutOfRange);
    EXPECT_FALSE(Device.GetProperty<TPropertyPortAlias>().Valid);

    Read<TSessionPortAliasGet>(0x20B, Alias("last", 1));
    QueryDevice<TSessionPortAliasGet>(&Device);
    int replies = 0;
    while (replies < 2000 && Station.Reply(Device, 0x20B, Alias("stuck", 0)))
        ++replies;
    EXPECT_EQ(tuple(replies, Station.Results.back().Status), tuple(1000, stBadReply));
    EXPECT_FALSE(Device.GetProperty<TPropertyPortAlias>().Valid);
}

TEST_F(SwitchingCommands, TablesGrowWithTheModel)
{
    Read<TSessionPortStatusGet>(0x203, Zeros(2 * 5));
    Read<TSessionQosPortGet>(0x502, Zeros(2));
    Read<TSessionPortAliasGet>(0x20B, Alias("", 1));
    Device.SetTypeIndex(TDeviceType::Register({.PortNum = 28}, {}));
    EXPECT_EQ(Read<TSessionPortStatusGet>(0x203, Zeros(28 * 5)).Entries.size(), 28u);
    EXPECT_EQ(Read<TSessionQosPortGet>(0x502, Zeros(28)).PortQueue.size(), 28u);
    EXPECT_EQ(Read<TSessionPortAliasGet>(0x20B, Alias("far", 27)).Aliases.at(27), "far");
}

TEST_F(SwitchingCommands, Trunks)
{
    const auto groups = Read<TSessionPortTrunk3Get>(0x206, Hex("00000003 07 02")).Entries;
    EXPECT_EQ(tuple(groups.at(0).Members.Bits(), groups[0].Lacp, groups[0].WorkPorts), tuple(3u, true, 2));
    EXPECT_EQ(Write<TSessionPortTrunk3Set>(0x207, {groups}), Hex("00000003 01 02"));
    EXPECT_EQ(Station.Read<TSessionPortTrunk3Get>(Device, Hex("00000004 00 00")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionPortTrunk3Get>(Device, Zeros(12)), stBadReply);

    TDevice& wide = Station.AddDevice({.PortNum = 32, .TrunkGroupNum = 2});
    EXPECT_EQ(Station.Read<TSessionPortTrunk3Get>(wide, Hex("80000003 0000 | 0000000c 0000")), stOk);
    EXPECT_EQ(Station.Read<TSessionPortTrunk3Get>(wide, Hex("00000003 0000 | 00000002 0000")), stInconsistent);

    const TByteVector lacp = Hex("00000003 01 01 0100 0080") + Field("0011223344550", 13) + Field("aabb", 13) +
                             Hex("01020000 090a0000 | 0102 0202 00000000 | 0301 0401 00000000 |"
                                 "0500 0600 00000000 | 0700 0800 00000000 | 02 00 00 00");
    const auto both = Read<TSessionPortTrunkGet2>(0x206, lacp + Hex("ffffffff") + Zeros(76)).Entries;
    const auto& group = both.at(0);
    EXPECT_EQ(tuple(group.ActorPriority, group.PartnerPriority, group.ActorMac, group.PartnerMac),
              tuple(1, 32768, "0011223344550", "aabb"));
    EXPECT_EQ(tuple(group.ActorPorts[1], group.PartnerPorts[1], group.ActorKeys[1], group.PartnerKeys[1],
                    group.ActorPortPriorities[1], group.PartnerPortPriorities[1]),
              tuple(2, 10, 0x202, 0x104, 6, 8));
    EXPECT_THAT(group.Selected, ElementsAre(true, false, false, false));
    EXPECT_EQ(Write<TSessionPortTrunkSet2>(0x207, {{group, both.at(1)}}),
              Hex("00000003 01 01") + Zeros(74) + Hex("ffffffff") + Zeros(76));
    EXPECT_FALSE(Station.Request<TSessionPortTrunkSet2>(Device, {{group}}));
}

TEST_F(SwitchingCommands, AFailedReadOfExtendedTrunksChangesNothing)
{
    TDevice& device = Station.AddDevice({.PortNum = 8, .TrunkGroupNum = 2});
    const auto table = [](const char* first, const char* second) {
        return Hex(first) + Zeros(76) + Hex(second) + Zeros(76 + 80);
    };
    EXPECT_EQ(Station.Read<TSessionPortTrunkGet2>(device, table("00000003", "0000000c")), stOk);
    EXPECT_EQ(Station.Read<TSessionPortTrunkGet2>(device, table("00000030", "00000010")), stInconsistent);
    EXPECT_EQ(Station.Read<TSessionPortTrunkGet2>(device, table("00000030", "00000100")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionPortTrunkGet2>(device, Zeros(160)), stBadReply);
    QueryDevice<TSessionPortTrunkGet2>(&device);
    Station.Reply(device, 0x206, Zeros(240), stFormatError);

    const auto& record = device.GetProperty<TPropertyPortTrunk2>();
    EXPECT_EQ(tuple(record.Valid, record.Entries.at(0).Members.Bits()), tuple(true, 3u));
}

TEST_F(SwitchingCommands, Vlans)
{
    EXPECT_EQ(Write<TSessionVlanSet>(0x401, Read<TSessionVlanGet>(0x400, Hex("02"))), Hex("02"));
    EXPECT_EQ(Station.Read<TSessionVlanGet>(Device, Hex("03")), stBadReply);

    const TByteVector groupBytes = Hex("0ffe 80000001") + Field("sixteen letters!", 16);
    const auto group = Read<TSessionVlanPortGet>(0x402, Zeros(4) + groupBytes).Entries.at(0);
    EXPECT_EQ(tuple(group.Vid, group.Ports.Bits(), group.Name), tuple(4094, 0x80000001u, "sixteen letters!"));
    EXPECT_EQ(Write<TSessionVlanPortAdd>(0x403, group), groupBytes);
    EXPECT_EQ(Write<TSessionVlanPortEdit>(0x404, group), groupBytes);
    EXPECT_EQ(Write<TSessionVlanPortDel>(0x405, {258}), Hex("0102"));
    EXPECT_EQ(Station.Read<TSessionVlanPortGet>(Device, Zeros(4 + 22)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionVlanPortGet>(Device, Zeros(4) + Hex("0fff 00000000") + Field("a", 16)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionVlanPortGet>(Device, Zeros(4) + Hex("0001") + Zeros(20)), stInconsistent);

    const auto settings = Read<TSessionVlan8021qGet>(0x406, Hex("05 ffff"));
    EXPECT_EQ(settings.ManagementVid, 65535);
    EXPECT_EQ(Write<TSessionVlan8021qSet>(0x407, settings), Hex("01 ffff"));

    const TByteVector vlans = Hex("00000000 | 0000 00000006 00000008 | 0005 00000001 00000003");
    const auto first = Read<TSessionVlan8021qPortGet>(0x408, vlans);
    EXPECT_EQ(tuple(first.HybridPorts.Bits(), first.QinqPorts.Bits(), first.Entries.size()), tuple(6u, 0u, 1u));
    const auto vlan = Read<TSessionVlan8021qPort2Get>(0x408, vlans).Entries.at(0);
    EXPECT_EQ(tuple(vlan.Vid, vlan.UntaggedPorts.Bits(), vlan.TaggedPorts.Bits()), tuple(5, 1u, 3u));
    const auto again = Read<TSessionVlan8021qPort2Get>(0x408, Zeros(4));
    EXPECT_EQ(tuple(again.HybridPorts.Bits(), again.QinqPorts.Bits(), again.Entries.size()), tuple(6u, 8u, 0u));

    EXPECT_EQ(Write<TSessionVlan8021qPortSet>(0x409, {{{1, 2, 1, {2, 300}}, {0, 0, 7}}}),
              Hex("0102 0001 0002 012c 0000 | 0000 0007 0000"));
    EXPECT_FALSE(Station.Request<TSessionVlan8021qPort2Set>(Device, {}));
}

TEST_F(SwitchingCommands, AVlanGroupChangeReportsUnderTheTableBeforeItReadsAgain)
{
    Read<TSessionVlanPortGet>(0x402, Zeros(4));
    bool validWhenReported = false;
    Station.OnReport = [&](const TResult&) { validWhenReported = Device.GetProperty<TPropertyVlanPort>().Valid; };
    Write<TSessionVlanPortDel>(0x405, {5});
    Station.Reply(Device, 0x405, Zeros(4), 7);
    EXPECT_TRUE(validWhenReported);
    EXPECT_EQ(tuple(Station.Results.back().Command, Station.Results.back().Status), tuple(0x402, 7));
    EXPECT_EQ(Station.Sent.back().Command(), 0x402);

    Station.OnReport = [](const TResult& result) { DeleteDevice(result.Mac); };
    Write<TSessionVlanPortDel>(0x405, {5});
    Station.Reply(Device, 0x405, Zeros(4));
    EXPECT_EQ(Station.Sent.back().Command(), 0x405);
}

TEST_F(SwitchingCommands, Qos)
{
    const auto qos = Read<TSessionQosGet>(0x500, Hex("01 05"));
    EXPECT_EQ(tuple(qos.Strict, qos.Policy), tuple(true, 5));
    EXPECT_EQ(Write<TSessionQosSet>(0x501, qos), Hex("01 05"));
    EXPECT_EQ(Write<TSessionQosPortSet>(0x503, {Read<TSessionQosPortGet>(0x502, Hex("03 01")).PortQueue}), Hex("0301"));
    EXPECT_FALSE(Station.Request<TSessionQosPortSet>(Device, {{1, 2, 3}}));

    const TByteVector queues = Hex("00 01 02 03 03 02 01 00");
    const auto cos = Read<TSessionQosCosGet>(0x504, queues + Hex("07 04"));
    EXPECT_THAT(cos.PortPriority, ElementsAre(7, 4));
    EXPECT_EQ(Write<TSessionQosCosSet>(0x505, cos), queues + Hex("07 04"));
    EXPECT_FALSE(Station.Request<TSessionQosCosSet>(Device, {}));
    EXPECT_EQ(Write<TSessionQosTosSet>(0x507, Read<TSessionQosTosGet>(0x506, Repeat(queues, 9))), Repeat(queues, 8));

    EXPECT_EQ(Write<TSessionQos2Set>(0x509, Read<TSessionQos2Get>(0x508, Hex("04 ffffff"))), Hex("04 000000"));
    EXPECT_EQ(Write<TSessionQos2CosSet>(0x50B, Read<TSessionQos2CosGet>(0x50A, queues)), queues);
    const auto priorities = Read<TSessionQos2PortGet>(0x50C, Hex("08 00")).PortPriority;
    EXPECT_EQ(Write<TSessionQos2PortSet>(0x50D, {priorities}), Hex("08 00"));
    const TByteVector dscp = Zeros(63) + Hex("07");
    EXPECT_EQ(Write<TSessionQos2TosSet>(0x50F, Read<TSessionQos2TosGet>(0x50E, dscp)), dscp);
}

TEST_F(SwitchingCommands, RefusedQosReplies)
{
    EXPECT_EQ(Station.Read<TSessionQosGet>(Device, Hex("02 06")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionQosGet>(Device, Hex("01 06")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionQosPortGet>(Device, Zeros(3)), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionQosPortGet>(Device, Hex("00 04")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionQosCosGet>(Device, Hex("04") + Zeros(7)), stInconsistent);
    EXPECT_EQ(Station.Read<TSessionQosCosGet>(Device, Zeros(7) + Hex("04 | 08 00")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionQosCosGet>(Device, Zeros(9) + Hex("08")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionQosTosGet>(Device, Zeros(63) + Hex("04")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionQos2Get>(Device, Hex("05 000000")), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionQos2PortGet>(Device, Hex("00 09")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionQos2TosGet>(Device, Zeros(63) + Hex("08")), stBadReply);
}

TEST_F(SwitchingCommands, IgmpAndMvr)
{
    const auto first = Read<TSessionIgmpGet>(0x600, Hex("09 02 fa"));
    EXPECT_EQ(tuple(first.Snooping, first.QueryMode, first.QueryInterval), tuple(9, 2, 250));
    EXPECT_EQ(Write<TSessionIgmpSet>(0x601, first), Hex("09 02 fa"));
    EXPECT_EQ(Station.Read<TSessionIgmpGet>(Device, Hex("01 03 3c")), stBadReply);

    const auto second = Read<TSessionIgmp2Get>(0x603, Hex("05 02 0a 01"));
    EXPECT_EQ(tuple(second.LastMemberQueryInterval, second.LastMemberQueryCount), tuple(10, 1));
    EXPECT_EQ(Write<TSessionIgmp2Set>(0x604, second), Hex("01 02 0a 01"));
    EXPECT_EQ(Station.Read<TSessionIgmp2Get>(Device, Hex("01 03 0a 01")), stBadReply);

    const TByteVector groups = Hex("ffffffff | 00000005 ef010203 0102");
    const auto group = Read<TSessionIgmpTable>(0x602, groups).Entries.at(0);
    EXPECT_EQ(tuple(group.Ports.Bits(), group.Group, group.Vid), tuple(5u, 0xEF010203u, 258));
    EXPECT_EQ(Read<TSessionIgmp2Table>(0x605, groups).Entries.size(), 1u);

    const auto mvr = Read<TSessionMVRGet>(0x606, Hex("01 0064 | 02 00 | 09 07 | ff"));
    EXPECT_EQ(tuple(mvr.MvrVid, mvr.Ports.at(1).Type, mvr.Ports[1].ImmediateLeave), tuple(100, 9, true));
    EXPECT_EQ(Write<TSessionMVRSet>(0x607, mvr), Hex("01 0064 | 02 00 | 09 01"));
    EXPECT_FALSE(Station.Request<TSessionMVRSet>(Device, {}));
    EXPECT_EQ(Station.Read<TSessionMVRGet>(Device, Zeros(9)), stBadReply);
}
