// The switching and security commands against a lab device: their log names, what they read again, and their pages.
#include "lab/commands/AccessControl.h"
#include "lab/commands/IpGuard.h"
#include "lab/commands/MacSecurity.h"
#include "lab/commands/Multicast.h"
#include "lab/commands/Trunks.h"
#include "lab/commands/Vlan.h"
#include "protocol/sessions/AccessControl.h"
#include "protocol/sessions/Igmp.h"
#include "protocol/sessions/IpGuard.h"
#include "protocol/sessions/MacSecurity.h"
#include "protocol/sessions/MulticastFilters.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Qos.h"
#include "protocol/sessions/Snmp.h"
#include "protocol/sessions/SnmpV3.h"
#include "protocol/sessions/Trunks.h"
#include "protocol/sessions/Vlan.h"
#include "protocol/sessions/Warnings.h"
#include "support/MemoryLab.h"

#include <gmock/gmock.h>

using namespace Intp;

namespace
{

class FeatureScenario : public testing::Test
{
protected:
    // Makes a change and returns the record P as its re-read left it. The names are those of the two results.
    template <class S, class P>
    const P& Change(const std::string& names, const typename S::TRequest& request)
    {
        Device.EditProperty<P>().Valid = false;
        Bench.Results.clear();
        StartSession<S>(Device, nullptr, request);
        Bench.Settle();
        std::string reported;
        for (const TResult& result : Bench.Results)
            reported += std::string(result.Name) + (result.Status == stOk ? " " : " (failed) ");
        EXPECT_EQ(reported, names + " ");
        EXPECT_TRUE(Device.GetProperty<P>().Valid) << names;
        return Device.GetProperty<P>();
    }

    // The Add lengthens the list, and the Del shortens it again.
    template <class TAdd, class TDel, class P>
    void AddAndDelete(const std::string& add, const std::string& del, const std::string& get,
                      const typename TAdd::TRequest& entry, const typename TDel::TRequest& key)
    {
        const size_t added = Change<TAdd, P>(add + " " + get, entry).Entries.size();
        EXPECT_EQ((Change<TDel, P>(del + " " + get, key).Entries.size()), added - 1) << del;
    }

    // The same for a list whose three names differ only in their ends, and whose Del carries the entry.
    template <class TAdd, class TDel, class P>
    void AddAndDelete(const std::string& stem, const typename TAdd::TRequest& entry)
    {
        AddAndDelete<TAdd, TDel, P>(stem + "Add", stem + "Del", stem + "Get", entry, entry);
    }

    // A full page and one that just is not: any other page size would end the read early, or never.
    template <class S>
    void ReadTwoPages(auto& list, size_t pageSize)
    {
        list.resize(2 * pageSize - 1, list.front());
        EXPECT_EQ(Bench.Run<S>(Device), stOk) << S::Command;
        EXPECT_EQ(Device.GetProperty<typename S::TProperty>().Entries.size(), list.size()) << S::Command;
    }

    TMemoryLab Bench;
    const TLabPair Pair = Bench.Connect();
    TDevice& Device = Pair.Device;
    Lab::TDevice& Remote = Pair.Remote;
    const TMacAddr Mac{{2, 0, 0, 0, 0, 9}};
    const std::vector<int> Codes{2, 1, 0, 0, 1, 2, 2, 1};
};

} // namespace

TEST_F(FeatureScenario, PortChangesComeBack)
{
    const auto& config = Change<TSessionPortConfigSet, TPropertyPortConfig>("PortConfigSet PortConfigGet",
                                                                            {{{.Port = 5, .SpeedDuplex = 4}}});
    EXPECT_EQ(config.Entries.at(5).SpeedDuplex, 4);
    const auto& limits = Change<TSessionPortLimitSet, TPropertyPortLimit>(
        "PortLimitSet PortLimitGet", {std::vector<TPropertyPortLimitEntry>(8, {1, 2, 3})});
    EXPECT_EQ(limits.Entries.at(7).Egress, 3u);
    const auto& rates = Change<TSessionPortLimit2Set, TPropertyPortLimit2>(
        "PortLimit2Set PortLimit2Get", {std::vector<TPropertyPortLimit2Entry>(8, {1, 300})});
    EXPECT_EQ(rates.Entries.at(7).OutRate, 300);
    const auto& aliases = Change<TSessionPortAliasSet, TPropertyPortAlias>("PortAliasSet PortAliasGet", {4, "Robot"});
    EXPECT_EQ(aliases.Aliases.at(4), "Robot");

    std::vector<TPropertyPortTrunk3Entry> groups{{}, {}, {}, {TPortMask(0xC0), true, 1}};
    EXPECT_TRUE((Change<TSessionPortTrunk3Set, TPropertyPortTrunk3>("TrunkSet TrunkGet", {groups}).Entries.at(3).Lacp));
    Remote.State<Lab::TTrunkState>().Extended = true;
    groups.push_back({TPortMask(0x40)});
    const auto& trunks = Change<TSessionPortTrunkSet2, TPropertyPortTrunk2>("TrunkSet2 TrunkGet2", {groups});
    EXPECT_THAT(trunks.Entries.at(3).ActorPorts, testing::ElementsAre(7, 8, 0, 0));
    EXPECT_THAT(trunks.Entries.at(3).Selected, testing::ElementsAre(true, false, false, false));
}

TEST_F(FeatureScenario, VlanQosAndMulticastChangesComeBack)
{
    EXPECT_EQ((Change<TSessionVlanSet, TPropertyVlan>("VlanSet VlanGet", {1}).Mode), 1);
    AddAndDelete<TSessionVlanPortAdd, TSessionVlanPortDel, TPropertyVlanPort>("VlanPortAdd", "VlanPortDel",
                                                                              "VlanPortGet", {7, {}, "New"}, {7});
    const auto& groups = Change<TSessionVlanPortEdit, TPropertyVlanPort>("VlanPortEdit VlanPortGet", {10, {}, "Cell"});
    EXPECT_EQ(groups.Entries.at(0).Name, "Cell");
    EXPECT_TRUE((Change<TSessionVlan8021qSet, TPropertyVlan8021q>("Vlan8021qSet Vlan8021qGet", {true}).Gvrp));
    const std::string names = "Vlan8021qPortSet Vlan8021qPortGet";
    const auto& vlans = Change<TSessionVlan8021qPortSet, TPropertyVlan8021qPort>(names, {{{6, 1, 1, {4000}}}});
    EXPECT_EQ(vlans.Entries.back().TaggedPorts, TPortMask(0x40));
    EXPECT_TRUE((Change<TSessionVlan8021qPort2Set, TPropertyVlan8021qPort2>(names, {{{7, 3}}}).QinqPorts.Has(7)));

    EXPECT_TRUE((Change<TSessionQosSet, TPropertyQos>("QosSet QosGet", {true}).Strict));
    EXPECT_EQ((Change<TSessionQosPortSet, TPropertyQosPort>("QosPortSet QosPortGet", {Codes}).PortQueue), Codes);
    EXPECT_EQ((Change<TSessionQosCosSet, TPropertyQosCos>("QosCosSet QosCosGet", {{}, Codes}).PortPriority), Codes);
    EXPECT_EQ((Change<TSessionQosTosSet, TPropertyQosTos>("QosTosSet QosTosGet", {}).TosQueue[63]), 0);
    EXPECT_EQ((Change<TSessionQos2Set, TPropertyQos2>("Qos2Set Qos2Get", {4}).Mode), 4);
    EXPECT_EQ((Change<TSessionQos2CosSet, TPropertyQos2Cos>("Qos2CosSet Qos2CosGet", {}).CosQueue[7]), 0);
    EXPECT_EQ((Change<TSessionQos2PortSet, TPropertyQos2Port>("Qos2PortSet Qos2PortGet", {Codes}).PortPriority), Codes);
    EXPECT_EQ((Change<TSessionQos2TosSet, TPropertyQos2Tos>("Qos2TosSet Qos2TosGet", {}).TosPriority[63]), 0);

    EXPECT_EQ((Change<TSessionIgmpSet, TPropertyIgmp>("IgmpSet IgmpGet", {2, 1, 9}).QueryInterval), 9);
    EXPECT_FALSE((Change<TSessionIgmp2Set, TPropertyIgmp2>("Igmp2Set Igmp2Get", {}).Snooping));
    EXPECT_EQ((Change<TSessionMVRSet, TPropertyMVR>("MVRSet MVRGet", {true, 9, std::vector<TMvrPort>(8)}).MvrVid), 9);
}

TEST_F(FeatureScenario, SecurityChangesComeBack)
{
    AddAndDelete<TSessionSecurityPortAdd, TSessionSecurityPortDel, TPropertySecurityPort>(
        "SecurityPortAdd", "SecurityPortDel", "SecurityPortGet", {3, Mac}, {Mac});
    AddAndDelete<TSessionSecurityMacAdd, TSessionSecurityMacDel, TPropertySecurityMac>("SecMac", {Mac});
    AddAndDelete<TSessionSecurityMac2FilterAdd, TSessionSecurityMac2FilterDel, TPropertySecurityMac2Filter>(
        "SecMacFilterAdd", "SecMacDel", "SecMacFilterGet", {5, Mac}, {5, Mac});
    AddAndDelete<TSessionSecurityMac2StaticAdd, TSessionSecurityMac2StaticDel, TPropertySecurityMac2Static>(
        "SecMacStaticAdd", "SecMacDel", "SecMacStaticGet", {1, 5, Mac}, {1, 5, Mac});
    AddAndDelete<TSessionSecurityAclAdd, TSessionSecurityAclDel, TPropertySecurityAcl>("SecurityAcl", {.GroupId = 9});
    AddAndDelete<TSessionSecurityMultiFilterAdd, TSessionSecurityMultiFilterDel, TPropertySecurityMultiFilter>(
        "SecMultiFilter", {{.Ip = 9}, 5});
    AddAndDelete<TSessionSecurityMultiFilter2Add, TSessionSecurityMultiFilter2Del, TPropertySecurityMultiFilter2>(
        "SecMultiFilter", {.Ip = 9});

    const auto& aging = Change<TSessionSecurityMacAgingSet, TPropertySecurityMacAging>("MacAgingSet MacAgingGet", {9});
    EXPECT_EQ(aging.AgingTime, 9u);
    const std::vector<uint32_t> ips(10, 9);
    EXPECT_EQ((Change<TSessionSecurityIpSet, TPropertySecurityIp>("IPsecSet IPsecGet", {true, 1, ips}).Addresses), ips);
    const auto& radius =
        Change<TSessionSecurity8021xSet, TPropertySecurity8021x>("RadiusSet RadiusGet", {.NasId = "n"});
    EXPECT_EQ(radius.NasId, "n");
    const auto& ports =
        Change<TSessionSecurity8021xPortSet, TPropertySecurity8021xPort>("8021xPortSet 8021xPortGet", {Codes});
    EXPECT_EQ(ports.Modes, Codes);

    const auto& guard = Change<TSessionIPGuardPortCofigSet, TPropertyIPGuardPortCofig>(
        "IPGuardPortCofigSet IPGuardPortCofigGet", {Codes});
    EXPECT_EQ(guard.Modes, Codes);
    AddAndDelete<TSessionIPGuardAllowListAdd, TSessionIPGuardAllowListDel, TPropertyIPGuardAllowList>(
        "IPGuardAllowListAdd", "IPGuardAllowListDel", "IPGuardAllowListGet", {9, 1, Mac}, {9});
    AddAndDelete<TSessionIPGuardSuperIPListAdd, TSessionIPGuardSuperIPListDel, TPropertyIPGuardSuperIPList>(
        "IPGuardSuperIP", {9});
    const auto& seen = Change<TSessionIPGuardMonitorListAdd, TPropertyIPGuardMonitorList>(
        "IPGuardMonitorAdd IPGuardMonitorGet", {{false, true}});
    EXPECT_EQ(Remote.State<Lab::TIpGuardState>().Allowed.back().Ip, Lab::Ip(10, 20, 3, 22));
    Change<TSessionIPGuardMonitorListClear, TPropertyIPGuardMonitorList>("IPGuardMonitorClear IPGuardMonitorGet", {});
    EXPECT_TRUE(seen.Entries.empty());
}

TEST_F(FeatureScenario, SnmpAndWarningChangesComeBack)
{
    EXPECT_EQ((Change<TSessionSnmpSet, TPropertySnmp>("SnmpSet SnmpGet", {1}).Version), 1);
    const auto& communities = Change<TSessionSnmpCommunitySet, TPropertySnmpCommunity>(
        "SnmpCommunitySet SnmpCommunityGet", {{{}, {}, {}, {"last", 1}}});
    EXPECT_EQ(communities.Entries.at(3).Community, "last");
    AddAndDelete<TSessionSnmpTrapAdd, TSessionSnmpTrapDel, TPropertySnmpTrap>("SnmpTrapAdd", "SnmpTrapDel",
                                                                              "SnmpTrapGet", {9, "c"}, {9});
    AddAndDelete<TSessionSnmpUserAdd, TSessionSnmpUserDel, TPropertySnmpUser>("SnmpUser", {"ann", "a", "p"});
    AddAndDelete<TSessionSnmpGroupAdd, TSessionSnmpGroupDel, TPropertySnmpGroup>("SnmpGroup", {"ann", "g"});
    AddAndDelete<TSessionSnmpAccessAdd, TSessionSnmpAccessDel, TPropertySnmpAccess>("SnmpAccess", {"g"});
    AddAndDelete<TSessionSnmpMibviewAdd, TSessionSnmpMibviewDel, TPropertySnmpMibview>("SnmpMibview", {"v", "1"});
    const auto& context = Change<TSessionSnmpContextSet, TPropertySnmpContext>("SnmpContextSet SnmpContextGet", {"c"});
    EXPECT_EQ(context.ContextName, "c");

    EXPECT_EQ((Change<TSessionWarningFaultSet, TPropertyWarningFault>("FaultSet FaultGet", {6}).SystemMask), 6u);
    EXPECT_EQ((Change<TSessionWarningSyslogSet, TPropertyWarningSyslog>("SyslogSet SyslogGet", {2, 9}).ServerIp), 9u);
    const std::vector<std::string> recipients(6, "a@b");
    const auto& smtp = Change<TSessionWarningSmtpSet, TPropertyWarningSmtp>(
        "SmtpSet SmtpGet", {.Password = "secret", .Recipients = recipients});
    EXPECT_EQ(smtp.Recipients, recipients);
    EXPECT_EQ((Change<TSessionWarningEventSet, TPropertyWarningEvent>("EventSet EventGet", {.SysSmtp = 6}).SysSmtp),
              6u);
}

TEST_F(FeatureScenario, EachListHasItsDevicesPageSize)
{
    auto& vlans = Remote.State<Lab::TVlanState>();
    ReadTwoPages<TSessionVlanPortGet>(vlans.Groups, 32);
    auto& multicast = Remote.State<Lab::TMulticastState>();
    ReadTwoPages<TSessionIgmpTable>(multicast.Groups, 64);
    ReadTwoPages<TSessionSecurityMultiFilterGet>(multicast.Filters, 128);
    ReadTwoPages<TSessionSecurityMac2StaticGet>(Remote.State<Lab::TMacSecurityState>().Static, 128);
    ReadTwoPages<TSessionSecurityAclGet>(Remote.State<Lab::TAccessControlState>().Rules, 32);
    auto& guard = Remote.State<Lab::TIpGuardState>();
    ReadTwoPages<TSessionIPGuardAllowListGet>(guard.Allowed, 64);
    ReadTwoPages<TSessionIPGuardSuperIPListGet>(guard.SuperIps, 256);
    ReadTwoPages<TSessionIPGuardMonitorListGet>(guard.Seen, 80);

    // The entry of the link types counts towards the first page, though it is not listed.
    for (uint16_t vid = 1; vid <= 254; ++vid)
        vlans.Ports[0].Tagged.push_back(vid);
    EXPECT_EQ(Bench.Run<TSessionVlan8021qPortGet>(Device), stOk);
    EXPECT_EQ(Device.GetProperty<TPropertyVlan8021qPort>().Entries.size(), 254u);
}
