// The services that a device runs for itself and its network: clock, DHCP server and auto-provision.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// Clock

// Times are seconds since the model's epoch.
struct TSntpSettings
{
    bool Enabled = false;
    int TimeZone = 0; // an index into the devices' list of zones
    uint32_t Server = 0;
    bool Daylight = false;
    uint32_t DaylightBegin = 0;
    uint32_t DaylightEnd = 0;
    uint32_t DaylightOffset = 0; // minutes

    void Encode(TWriter& out) const;
};

struct TPropertyBasicsSntp : TRecord<0x10D>, TSntpSettings
{
    static constexpr uint32_t Unset = 0xFFFFFFFF;

    uint32_t CurrentTime = 0;

    void Decode(TReader& in);
};

using TSessionBasicsSntpGet = TGet<TPropertyBasicsSntp, "SntpGet", 24>;
using TSessionBasicsSntpSet = TChange<0x10E, "SntpSet", TSntpSettings, TSessionBasicsSntpGet>;

// DHCP server

struct TDhcpSettings
{
    bool Enabled = false;
    uint32_t StartIp = 0;
    uint32_t EndIp = 0;
    uint32_t Netmask = 0;
    uint32_t Gateway = 0;
    uint32_t Dns = 0;
    uint32_t LeaseTime = 0; // seconds

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyBasicsDhcp : TRecord<0x110>, TDhcpSettings
{
};

using TSessionBasicsDhcpGet = TGet<TPropertyBasicsDhcp, "DhcpGet", 25>;
using TSessionBasicsDhcpSet = TChange<0x111, "DhcpSet", TDhcpSettings, TSessionBasicsDhcpGet>;

struct TPropertyBasicsDhcpEntryEntry
{
    uint32_t Ip = 0;
    TMacAddr ClientId;
    int Type = 0;
    int Status = 0;
    uint32_t Lease = 0;

    TStatus Decode(TReader& in);
};

using TPropertyBasicsDhcpEntry = TListRecord<0x112, TPropertyBasicsDhcpEntryEntry>;
using TSessionBasicsDhcpEntry = TListGet<TPropertyBasicsDhcpEntry, "DhcpEntry", {.EntrySize = 18, .PageSize = 32}>;

// The address that the client on a port gets; 0 for none.
struct TPortBinding
{
    static constexpr size_t Size = 4;

    uint32_t Ip = 0;

    void Decode(TReader& in) { Ip = in.Ipv4(); }
    void Encode(TWriter& out) const { out.Ipv4(Ip); }
};

using TPropertyBasicsDhcpPortIp = TTableRecord<0x113, TPortBinding>;
using TSessionBasicsDhcpPortIpGet = TGet<TPropertyBasicsDhcpPortIp, "DhcpPortIpGet", 1>;
using TSessionBasicsDhcpPortIpSet =
    TChange<0x114, "DhcpPortIpSet", TTableRequest<TPortBinding>, TSessionBasicsDhcpPortIpGet>;

// Auto-provision: the device fetches its files from TFTP servers by itself.

struct TAutoProvision
{
    static constexpr size_t NameSize = 256;

    bool ConfigEnabled = false;
    uint32_t ConfigServer = 0;
    std::string ConfigFile;
    bool FirmwareEnabled = false;
    uint32_t FirmwareServer = 0;
    std::string FirmwareFile;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyBasicsAutoProvision : TRecord<0x116>, TAutoProvision
{
};

using TSessionBasicsAutoProvisionGet = TGet<TPropertyBasicsAutoProvision, "AutoProvisionGet", 522>;
using TSessionBasicsAutoProvisionSet =
    TChange<0x117, "AutoProvisionSet", TAutoProvision, TSessionBasicsAutoProvisionGet>;

} // namespace Intp
