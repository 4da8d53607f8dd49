// Security, IP guard, SNMP and warnings, byte by byte.
#include "protocol/sessions/AccessControl.h"
#include "protocol/sessions/IpGuard.h"
#include "protocol/sessions/MacSecurity.h"
#include "protocol/sessions/MulticastFilters.h"
#include "protocol/sessions/Snmp.h"
#include "protocol/sessions/SnmpV3.h"
#include "protocol/sessions/Warnings.h"
#include "support/CommandBench.h"

using namespace Intp;
using std::tuple;
using testing::ElementsAre;

namespace
{

class SecurityCommands : public TCommandBench
{
protected:
    SecurityCommands()
    {
        Device.SetTypeIndex(TDeviceType::Register(
            {.PortNum = 2, .TrunkGroupNum = 1, .SmtpRecipientNum = 3, .SecureIpNum = 1, .SnmpCommunityNum = 4}, {}));
    }

    // Reads a list of one entry, which the two commands after the Get must send back as it came.
    template <class TList, class TAdd, class TDel>
    typename TAdd::TRequest Entry(int command, const TByteVector& entry, size_t head = 4, size_t tail = 0)
    {
        const auto read = Read<TList>(command, Zeros(head) + entry + Zeros(tail)).Entries.at(0);
        EXPECT_EQ(Write<TAdd>(command + 1, read), entry);
        EXPECT_EQ(Write<TDel>(command + 2, read), entry);
        return read;
    }

    const TByteVector MacBytes = Hex("001122334455");
    const TMacAddr Mac{{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}};
    const std::string Text32 = std::string(32, 't');
};

} // namespace

TEST_F(SecurityCommands, MacAddresses)
{
    const auto admitted = Read<TSessionSecurityPortGet>(0x802, Zeros(4) + Hex("02") + MacBytes).Entries.at(0);
    EXPECT_EQ(Write<TSessionSecurityPortAdd>(0x803, admitted), Hex("02") + MacBytes);
    EXPECT_EQ(Write<TSessionSecurityPortDel>(0x804, {admitted.Mac}), MacBytes);
    EXPECT_EQ(Station.Read<TSessionSecurityPortGet>(Device, Zeros(4) + Hex("03") + MacBytes), stBadReply);

    EXPECT_THAT(Read<TSessionSecurityMacGet>(0x805, Zeros(4) + MacBytes + Zeros(5)).Entries, ElementsAre(Mac));
    EXPECT_EQ(Write<TSessionSecurityMacAdd>(0x806, {Mac}), MacBytes);
    EXPECT_EQ(Write<TSessionSecurityMacDel>(0x807, {Mac}), MacBytes);

    const auto aging = Read<TSessionSecurityMacAgingGet>(0x80C, Hex("0000012c 09"));
    EXPECT_EQ(aging.AgingTime, 300u);
    EXPECT_EQ(Write<TSessionSecurityMacAgingSet>(0x80D, aging), Hex("0000012c 01"));

    const auto filter =
        Entry<TSessionSecurityMac2FilterGet, TSessionSecurityMac2FilterAdd, TSessionSecurityMac2FilterDel>(
            0x810, Hex("ff01") + MacBytes);
    EXPECT_EQ(tuple(filter.VlanId, filter.Mac), tuple(0xFF01, Mac));
    const auto fixed =
        Entry<TSessionSecurityMac2StaticGet, TSessionSecurityMac2StaticAdd, TSessionSecurityMac2StaticDel>(
            0x813, Hex("c8 0064") + MacBytes);
    EXPECT_EQ(tuple(fixed.Port, fixed.VlanId, fixed.Mac), tuple(200, 100, Mac));
}

TEST_F(SecurityCommands, AccessControl)
{
    const auto ip = Read<TSessionSecurityIpGet>(0x800, Hex("02 00000005 c0a8010a | ffffff"));
    EXPECT_EQ(tuple(ip.Management, ip.Addresses), tuple(5u, std::vector{0xC0A8010Au}));
    EXPECT_EQ(Write<TSessionSecurityIpSet>(0x801, ip), Hex("01 00000005 c0a8010a"));
    EXPECT_FALSE(Station.Request<TSessionSecurityIpSet>(Device, {.Addresses = {1, 2}}));
    EXPECT_EQ(Station.Read<TSessionSecurityIpGet>(Device, Zeros(13)), stBadReply);

    const TByteVector radiusBytes =
        Hex("01 0a000005 0714 0715") + Field(Text32, 32) + Field("nas", 32) + Hex("0001 0002 0003 0004 05 000f423f");
    const auto radius = Read<TSessionSecurity8021xGet>(0x808, radiusBytes);
    EXPECT_EQ(tuple(radius.ServerIp, radius.ServerPort, radius.AccountingPort, radius.SharedKey, radius.NasId),
              tuple(0x0A000005u, 1812, 1813, Text32, "nas"));
    EXPECT_EQ(tuple(radius.QuietPeriod, radius.TxPeriod, radius.SupplicantTimeout, radius.ServerTimeout,
                    radius.MaxRequests, radius.ReAuthPeriod),
              tuple(1, 2, 3, 4, 5, 999999u));
    EXPECT_EQ(Write<TSessionSecurity8021xSet>(0x809, radius), radiusBytes);

    const auto modes = Read<TSessionSecurity8021xPortGet>(0x80A, Hex("03 01")).Modes;
    EXPECT_EQ(Write<TSessionSecurity8021xPortSet>(0x80B, {modes}), Hex("03 01"));
    EXPECT_EQ(Station.Read<TSessionSecurity8021xPortGet>(Device, Zeros(3)), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionSecurity8021xPortGet>(Device, Hex("00 04")), stBadReply);

    const auto rule = Entry<TSessionSecurityAclGet, TSessionSecurityAclAdd, TSessionSecurityAclDel>(
        0x816, Hex("07 00 02 01 0003 0800 0a000000 ff000000 00000004 00000005 00 06 0050"));
    EXPECT_EQ(tuple(rule.GroupId, rule.Permit, rule.Port, rule.IpFragment, rule.VlanId, rule.EtherType),
              tuple(7, false, 2, true, 3, 0x800));
    EXPECT_EQ(tuple(rule.IpSrcAddr, rule.IpSrcMask, rule.IpDstAddr, rule.IpDstMask, rule.L4Protocol, rule.L4Port),
              tuple(0x0A000000u, 0xFF000000u, 4u, 5u, 6, 80));
}

TEST_F(SecurityCommands, MulticastFilters)
{
    const auto first =
        Entry<TSessionSecurityMultiFilterGet, TSessionSecurityMultiFilterAdd, TSessionSecurityMultiFilterDel>(
            0x819, Hex("00000005 ef010203 0001"), 8, 9);
    EXPECT_EQ(tuple(first.MemberPorts.Bits(), first.Ip, first.VlanId), tuple(5u, 0xEF010203u, 1));
    Entry<TSessionSecurityMultiFilter2Get, TSessionSecurityMultiFilter2Add, TSessionSecurityMultiFilter2Del>(
        0x81C, Hex("00000002 ef010203"), 8);
    EXPECT_EQ(Read<TSessionSecurityMultiFilterGet>(0x819, Hex("ffffffff 00000006")).AvailablePorts.Bits(), 6u);
    EXPECT_EQ(Station.Read<TSessionSecurityMultiFilterGet>(Device, Zeros(7)), stSizeError);
}

TEST_F(SecurityCommands, IpGuard)
{
    const auto modes = Read<TSessionIPGuardPortCofigGet>(0x81F, Hex("02 01")).Modes;
    EXPECT_EQ(Write<TSessionIPGuardPortCofigSet>(0x820, {modes}), Hex("02 01"));
    EXPECT_EQ(Station.Read<TSessionIPGuardPortCofigGet>(Device, Zeros(1)), stOutOfRange);
    EXPECT_EQ(Station.Read<TSessionIPGuardPortCofigGet>(Device, Hex("00 03")), stBadReply);

    const TByteVector hostBytes = Hex("0a000007 01") + MacBytes + Hex("01");
    const auto host = Read<TSessionIPGuardAllowListGet>(0x821, Zeros(4) + hostBytes).Entries.at(0);
    EXPECT_EQ(tuple(host.Port, host.Mac, host.Suspended), tuple(1, Mac, true));
    EXPECT_EQ(Write<TSessionIPGuardAllowListAdd>(0x822, host), hostBytes);
    EXPECT_EQ(Write<TSessionIPGuardAllowListDel>(0x823, {host.Ip}), Hex("0a000007"));
    EXPECT_EQ(Station.Read<TSessionIPGuardAllowListGet>(Device, Zeros(8) + Hex("02") + Zeros(7)), stBadReply);

    EXPECT_EQ(Read<TSessionIPGuardSuperIPListGet>(0x824, Hex("ffffffff 0a000001")).Entries.at(0).Ip, 0x0A000001u);
    EXPECT_EQ(Write<TSessionIPGuardSuperIPListAdd>(0x825, {0x0A000001}), Hex("0a000001"));
    EXPECT_EQ(Write<TSessionIPGuardSuperIPListDel>(0x826, {0x0A000001}), Hex("0a000001"));

    const auto seen =
        Read<TSessionIPGuardMonitorListGet>(0x827, Hex("ffffffff 0a000009") + MacBytes + Hex("c8 0001517f"))
            .Entries.at(0);
    EXPECT_EQ(tuple(seen.Ip, seen.Mac, seen.Port, seen.Time), tuple(0x0A000009u, Mac, 200, 86399u));
    EXPECT_EQ(Write<TSessionIPGuardMonitorListAdd>(0x828, {{false, true, false, true}}), Hex("00010001") + Zeros(252));
    EXPECT_EQ(Write<TSessionIPGuardMonitorListClear>(0x829, {}), Zeros(256));
}

TEST_F(SecurityCommands, Snmp)
{
    EXPECT_EQ(Write<TSessionSnmpSet>(0x701, Read<TSessionSnmpGet>(0x700, Hex("01"))), Hex("01"));
    EXPECT_EQ(Station.Read<TSessionSnmpGet>(Station.AddDevice({.Type = 0x20}), Hex("02")), stBadReply);
    EXPECT_EQ(Station.Read<TSessionSnmpGet>(Station.AddDevice({.Type = 0x10}), Hex("02")), stOk);
    EXPECT_EQ(Station.Read<TSessionSnmpGet>(Station.AddDevice({.Type = 0x10}), Hex("03")), stBadReply);

    const TByteVector slots = Field(Text32, 32) + Hex("01") + Zeros(99);
    const auto communities = Read<TSessionSnmpCommunityGet>(0x702, slots + Zeros(5)).Entries;
    EXPECT_EQ(tuple(communities.at(0).Community, communities[0].Privilege), tuple(Text32, 1));
    EXPECT_EQ(Write<TSessionSnmpCommunitySet>(0x703, {communities}), slots);
    EXPECT_EQ(Station.Read<TSessionSnmpCommunityGet>(Device, Zeros(99)), stBadReply);
    EXPECT_EQ(Station.Read<TSessionSnmpCommunityGet>(Device, Zeros(131) + Hex("02")), stOutOfRange);

    const auto trap = [](const char* ip, const char* community, const char* version) {
        return Hex(ip) + Field(community, 32) + Hex(version);
    };
    const auto traps =
        Read<TSessionSnmpTrapGet>(0x707, Zeros(4) + trap("00000000", "a", "00") + trap("00000001", "", "00") +
                                             trap("00000001", "a", "02") + trap("c0a8010a", "plant", "01"))
            .Entries;
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(Write<TSessionSnmpTrapAdd>(0x708, traps[0]), trap("c0a8010a", "plant", "01"));
    EXPECT_EQ(Write<TSessionSnmpTrapDel>(0x709, {traps[0].ServerIp}), Hex("c0a8010a"));
}

TEST_F(SecurityCommands, SnmpV3)
{
    const auto users = Read<TSessionSnmpUserGet>(0x704, Field(Text32, 32) + Hex("00 05") + Zeros(33)).Entries;
    EXPECT_EQ(tuple(users.size(), users.at(0).UserName, users[0].Auth, users[0].Privacy),
              tuple(1u, Text32, false, true));
    const TByteVector account = Field(Text32, 32) + Field("auth", 32) + Field("privacy", 32);
    EXPECT_EQ(Write<TSessionSnmpUserAdd>(0x705, {Text32, "auth", "privacy"}), account);
    EXPECT_EQ(Write<TSessionSnmpUserDel>(0x706, {Text32, "auth", "privacy"}), account);

    const auto context = Read<TSessionSnmpContextGet>(0x70A, Field(Text32 + "x", 33));
    EXPECT_EQ(context.ContextName, Text32 + "x");
    EXPECT_EQ(Write<TSessionSnmpContextSet>(0x70B, context), Field(Text32, 33));
    QueryDevice<TSessionSnmpContextGet>(&Device);
    EXPECT_FALSE(Device.GetProperty<TPropertySnmpContext>().Valid);

    const auto group = Entry<TSessionSnmpGroupGet, TSessionSnmpGroupAdd, TSessionSnmpGroupDel>(
        0x70C, Field("ann", 33) + Field("admins", 33), 0, 1);
    EXPECT_EQ(tuple(group.SecurityName, group.GroupName), tuple("ann", "admins"));
    EXPECT_EQ(Read<TSessionSnmpGroupGet>(0x70C, Zeros(132)).Entries.size(), 1u);
    EXPECT_TRUE(Read<TSessionSnmpGroupGet>(0x70C, Zeros(1)).Entries.empty());

    const auto access = Entry<TSessionSnmpAccessGet, TSessionSnmpAccessAdd, TSessionSnmpAccessDel>(
        0x70F,
        Field("g", 33) + Field("c", 33) + Hex("03000000 00000002") + Field("r", 33) + Field("w", 33) + Field("n", 33),
        0);
    EXPECT_EQ(tuple(access.GroupName, access.ContextPrefix, access.SecurityLevel, access.ContextMatch),
              tuple("g", "c", 3, 0x02000000));
    EXPECT_EQ(tuple(access.ReadViewName, access.WriteViewName, access.NotifyViewName), tuple("r", "w", "n"));

    const auto view = Entry<TSessionSnmpMibviewGet, TSessionSnmpMibviewAdd, TSessionSnmpMibviewDel>(
        0x712, Field("all", 33) + Field("1.3", 33) + Hex("01000000"), 0);
    EXPECT_EQ(tuple(view.ViewName, view.SubOidTree, view.Type), tuple("all", "1.3", 1));
}

TEST_F(SecurityCommands, Warnings)
{
    const auto fault = Read<TSessionWarningFaultGet>(0x900, Hex("00000004 80000000"));
    EXPECT_EQ(tuple(fault.SystemMask, fault.PortMask.Has(31)), tuple(4u, true));
    EXPECT_EQ(Write<TSessionWarningFaultSet>(0x901, fault), Hex("00000004 80000000"));

    const auto syslog = Read<TSessionWarningSyslogGet>(0x902, Hex("04 0a000001"));
    EXPECT_EQ(Write<TSessionWarningSyslogSet>(0x903, syslog), Hex("04 0a000001"));
    EXPECT_EQ(Station.Read<TSessionWarningSyslogGet>(Device, Hex("05 0a000001")), stBadReply);

    const TByteVector head = Hex("01 0a000019") + Field(Text32 + Text32, 64) + Field("Alarm", 64) + Field("me", 64);
    const TByteVector recipients = Field("a@b", 64) + Zeros(64) + Field("c@d", 64);
    auto smtp = Read<TSessionWarningSmtpGet>(0x904, head + recipients + Zeros(63));
    EXPECT_EQ(tuple(smtp.Sender, smtp.Subject, smtp.Account), tuple(Text32 + Text32, "Alarm", "me"));
    EXPECT_THAT(smtp.Recipients, ElementsAre("a@b", "", "c@d"));
    smtp.Password = "secret";
    EXPECT_EQ(Write<TSessionWarningSmtpSet>(0x905, smtp), head + Field("secret", 32) + recipients);
    EXPECT_FALSE(Station.Request<TSessionWarningSmtpSet>(Device, {.Recipients = {"a@b"}}));
    EXPECT_EQ(Station.Read<TSessionWarningSmtpGet>(Device, head + Zeros(191)), stBadReply);

    const TByteVector masks = Hex("00000001 00000002 00000003 00000004 00000005 00000006");
    const auto events = Read<TSessionWarningEventGet>(0x906, masks);
    EXPECT_EQ(tuple(events.SysSyslog, events.PortUpSyslog.Bits(), events.PortDownSyslog.Bits(), events.SysSmtp,
                    events.PortUpSmtp.Bits(), events.PortDownSmtp.Bits()),
              tuple(1u, 2u, 3u, 4u, 5u, 6u));
    EXPECT_EQ(Write<TSessionWarningEventSet>(0x907, events), masks);
}
