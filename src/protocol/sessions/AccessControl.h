// Who may reach a device or pass through it: IP security, 802.1X and the access control list.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// IP security

struct TIpSecuritySettings
{
    static constexpr uint32_t Web = 1;
    static constexpr uint32_t Telnet = 2;
    static constexpr uint32_t Snmp = 4;

    bool Enabled = false;
    uint32_t Management = 0;         // the services that stay open
    std::vector<uint32_t> Addresses; // one for each of the model's slots; 0 in an unused one

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(Addresses.size(), model.SecureIpNum); }
    void Encode(TWriter& out) const;
};

struct TPropertySecurityIp : TRecord<0x800>, TIpSecuritySettings
{
};

using TSessionSecurityIpGet = TGet<TPropertySecurityIp, "IPsecGet", 5>;
using TSessionSecurityIpSet = TChange<0x801, "IPsecSet", TIpSecuritySettings, TSessionSecurityIpGet>;

// 802.1X

struct TRadiusSettings
{
    static constexpr size_t TextSize = 32;

    bool Enabled = false;
    uint32_t ServerIp = 0;
    int ServerPort = 0;
    int AccountingPort = 0;
    std::string SharedKey;
    std::string NasId;
    int QuietPeriod = 0;
    int TxPeriod = 0;
    int SupplicantTimeout = 0;
    int ServerTimeout = 0;
    int MaxRequests = 0;
    uint32_t ReAuthPeriod = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertySecurity8021x : TRecord<0x808>, TRadiusSettings
{
};

using TSessionSecurity8021xGet = TGet<TPropertySecurity8021x, "RadiusGet", 86>;
using TSessionSecurity8021xSet = TChange<0x809, "RadiusSet", TRadiusSettings, TSessionSecurity8021xGet>;

struct TPropertySecurity8021xPort : TRecord<0x80A>
{
    enum
    {
        Reject,
        Accept,
        Authorize,
        Disabled,
        ModeCount
    };

    std::vector<int> Modes;

    TStatus Decode(TReader& in, const TDeviceType& model) { return DecodePortCodes(Modes, in, ModeCount, model); }
};

using TSessionSecurity8021xPortGet = TGet<TPropertySecurity8021xPort, "8021xPortGet", 1>;
using TSessionSecurity8021xPortSet = TChange<0x80B, "8021xPortSet", TPortCodesRequest, TSessionSecurity8021xPortGet>;

// Access control list

// A VLAN, packet type, address or TCP/UDP port of 0 matches any. The fields after EtherType are for IPv4 rules.
struct TPropertySecurityAclEntry
{
    static constexpr int Ipv4 = 0x0800;
    static constexpr int Arp = 0x0806;
    static constexpr int Ipx = 0x8137;

    static constexpr int Icmp = 1;
    static constexpr int Igmp = 2;
    static constexpr int Tcp = 6;
    static constexpr int Udp = 17;
    static constexpr int AnyProtocol = 255;

    int GroupId = 0;
    bool Permit = false;
    int Port = 0;
    int VlanId = 0;
    int EtherType = 0;
    bool IpFragment = false;
    uint32_t IpSrcAddr = 0;
    uint32_t IpSrcMask = 0;
    uint32_t IpDstAddr = 0;
    uint32_t IpDstMask = 0;
    int L4Protocol = 0;
    int L4Port = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySecurityAcl = TListRecord<0x816, TPropertySecurityAclEntry>;
using TSessionSecurityAclGet =
    TListGet<TPropertySecurityAcl, "SecurityAclGet", TListLayout{.EntrySize = 28, .PageSize = 32}>;
using TSessionSecurityAclAdd = TChange<0x817, "SecurityAclAdd", TPropertySecurityAclEntry, TSessionSecurityAclGet>;
using TSessionSecurityAclDel = TChange<0x818, "SecurityAclDel", TPropertySecurityAclEntry, TSessionSecurityAclGet>;

} // namespace Intp
