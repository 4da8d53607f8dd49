// The changes that carry one entry for each port or slot of the model: their size, and the models they fit.
#include "protocol/sessions/AccessControl.h"
#include "protocol/sessions/Igmp.h"
#include "protocol/sessions/IpGuard.h"
#include "protocol/sessions/Mstp.h"
#include "protocol/sessions/Qos.h"
#include "protocol/sessions/Rstp.h"
#include "protocol/sessions/Snmp.h"
#include "support/TestStation.h"

#include <gtest/gtest.h>

using namespace Intp;

namespace
{

using TSend = std::function<std::optional<TByteVector>(TTestStation&, TDevice&, int count)>;

// Sends a request of that many entries.
template <class S>
TSend Sender(typename S::TRequest (*make)(int count))
{
    return
        [make](TTestStation& station, TDevice& device, int count) { return station.Request<S>(device, make(count)); };
}

struct TTableSet
{
    std::string Name;
    int Count; // the entries that the model wants
    size_t DatagramSize;
    TSend Send;
};

// For a model of 8 ports and 2 trunk groups, 4 secure addresses and 4 communities.
const std::vector<TTableSet>& TableSets()
{
    using std::vector;
    static const vector<TTableSet> sets{
        {"RstpSet", 8, 82,
         Sender<TSessionRedundancyRstpSet>([](int n) { return TRstpSettings{.Ports = vector<TRstpPort>(n)}; })},
        {"RedundancyFastRecoverySet", 8, 21,
         Sender<TSessionRedundancyFastRecoverySet>([](int n) { return TFastRecovery{.Priorities = vector<int>(n)}; })},
        {"MstpPortSet", 8, 125,
         Sender<TSessionMSTPPortSet>([](int n) { return TMstpPortRequest{{vector<TMstpPort>(n)}}; })},
        {"MSTPXstPortSet", 8, 102, Sender<TSessionMSTPXstPortSet>([](int n) {
             return TMstpInstancePortRequest{{vector<TMstpInstancePort>(n)}, 1};
         })},
        {"QosPortSet", 8, 20, Sender<TSessionQosPortSet>([](int n) { return TPortCodesRequest{vector<int>(n)}; })},
        {"QosCosSet", 8, 28, Sender<TSessionQosCosSet>([](int n) { return TCosSettings{{}, vector<int>(n)}; })},
        {"Qos2PortSet", 8, 20, Sender<TSessionQos2PortSet>([](int n) { return TPortCodesRequest{vector<int>(n)}; })},
        {"MVRSet", 8, 31, Sender<TSessionMVRSet>([](int n) { return TMvrSettings{.Ports = vector<TMvrPort>(n)}; })},
        {"IPsecSet", 4, 33,
         Sender<TSessionSecurityIpSet>([](int n) { return TIpSecuritySettings{.Addresses = vector<uint32_t>(n)}; })},
        {"8021xPortSet", 8, 20,
         Sender<TSessionSecurity8021xPortSet>([](int n) { return TPortCodesRequest{vector<int>(n)}; })},
        {"IPGuardPortCofigSet", 8, 20,
         Sender<TSessionIPGuardPortCofigSet>([](int n) { return TPortCodesRequest{vector<int>(n)}; })},
        {"SnmpCommunitySet", 4, 144, Sender<TSessionSnmpCommunitySet>([](int n) {
             return TSessionSnmpCommunitySet::TRequest{vector<TPropertySnmpCommunityEntry>(n)};
         })},
    };
    return sets;
}

} // namespace

TEST(TableSets, EachSendsOneEntryForEachPortOrSlotOfTheModelAndNothingToAnotherModel)
{
    TTestStation station;
    TDevice& device = station.AddDevice({.PortNum = 8, .TrunkGroupNum = 2, .SecureIpNum = 4, .SnmpCommunityNum = 4});
    for (const TTableSet& set : TableSets())
    {
        SCOPED_TRACE(set.Name);
        for (const int wrong : {0, set.Count - 1, set.Count + 1})
            EXPECT_FALSE(set.Send(station, device, wrong)) << wrong;
        ASSERT_TRUE(set.Send(station, device, set.Count));

        const TSentPacket& sent = station.Sent.back();
        EXPECT_EQ(sent.Name, set.Name);
        EXPECT_EQ(sent.Datagram.size(), set.DatagramSize);
        EXPECT_EQ(size_t{sent.Datagram.at(4)} << 8 | sent.Datagram.at(5), set.DatagramSize - TPacketHeader::Size);
    }
}
