// The multiple spanning tree. A device reports the instance that it was last told to select.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// The bridge

struct TMstpSettings
{
    static constexpr size_t NameSize = 32;

    bool Enabled = false;
    int ForceVersion = 0; // 0 STP, 2 RSTP, 3 MSTP
    std::string ConfigName;
    int RevisionLevel = 0;
    int BridgePriority = 0;
    int ForwardDelay = 0; // the three times are in seconds
    int HelloTime = 0;
    int MaxAge = 0;
    int MaxHops = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyMSTPSetting : TRecord<0x30E>, TMstpSettings
{
    uint32_t RootMacHigh = 0;
    uint32_t RootMacLow = 0;
    int RootPriority = 0;
    int RootForceVersion = 0;
    std::string RootConfigName;
    int RootRevisionLevel = 0;
    int RootMaxAge = 0;
    int RootHelloTime = 0;
    int RootForwardDelay = 0;
    int RootMaxHops = 0;
    int RootPort = 0;
    uint32_t RootPathCost = 0;

    void Decode(TReader& in);
};

using TSessionMSTPSettingGet = TGet<TPropertyMSTPSetting, "MSTPGet", 95>;
using TSessionMSTPSettingSet = TChange<0x30F, "MSTPSet", TMstpSettings, TSessionMSTPSettingGet>;

// The ports of the common tree. In a request the operational fields go out as zero.

struct TMstpPort
{
    uint32_t AdminPathCost = 0; // 0 is automatic
    uint32_t OperPathCost = 0;
    int Priority = 0;
    int AdminP2p = 0; // false, true or auto
    bool OperP2p = false;
    bool AdminEdge = false;
    bool OperEdge = false;
    bool AdminNonStp = false;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyMSTPPort : TRecord<0x310>
{
    bool Enabled = false;
    std::vector<TMstpPort> Ports;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TMstpPortRequest : TTableRequest<TMstpPort>
{
    void Encode(TWriter& out) const;
};

using TSessionMSTPPortGet = TGet<TPropertyMSTPPort, "MstpPortGet", 1>;
using TSessionMSTPPortSet = TChange<0x311, "MstpPortSet", TMstpPortRequest, TSessionMSTPPortGet>;

// An instance

struct TMstpInstance
{
    static constexpr size_t VlansSize = 1023;

    int Instance = 0; // 1 to 15
    bool InstanceEnabled = false;
    int Priority = 0;
    std::string Vlans; // such as "1-4094"

    void Encode(TWriter& out) const;
};

struct TPropertyMSTPXstInfo : TRecord<0x312>, TMstpInstance
{
    bool Enabled = false;
    uint32_t RegionalRootHigh = 0;
    uint32_t RegionalRootLow = 0;
    uint32_t PathCost = 0;
    int RootPort = 0;
    std::string RootPortName;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TInstanceChoice
{
    int Instance = 0; // 0 is the common tree

    void Encode(TWriter& out) const { out.U8(Instance); }
};

using TSessionMSTPXstInfoGet = TGet<TPropertyMSTPXstInfo, "MSTPXstInfoGet", 1060>;
using TSessionMSTPXstInfoSet = TChange<0x313, "MSTPXstInfoSet", TInstanceChoice, TSessionMSTPXstInfoGet>;
using TSessionMSTPXstSet = TChange<0x314, "MSTPXstSet", TMstpInstance, TSessionMSTPXstInfoGet>;

// The ports of an instance

struct TMstpInstancePort
{
    uint32_t AdminPathCost = 0;
    uint32_t OperPathCost = 0;
    int Priority = 0;
    int State = 0;
    int Role = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyMSTPXstPort : TRecord<0x315>
{
    bool Enabled = false;
    int Instance = 0;
    std::vector<TMstpInstancePort> Ports;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TMstpInstancePortRequest : TTableRequest<TMstpInstancePort>
{
    int Instance = 0;

    void Encode(TWriter& out) const;
};

using TSessionMSTPXstPortGet = TGet<TPropertyMSTPXstPort, "MSTPXstPortGet", 2>;
using TSessionMSTPXstPortSet = TChange<0x316, "MSTPXstPortSet", TMstpInstancePortRequest, TSessionMSTPXstPortGet>;
// It shares the log name of the other selection, by which the main window knows that nothing has changed.
using TSessionMSTPXstPortInfoSet = TChange<0x317, "MSTPXstInfoSet", TInstanceChoice, TSessionMSTPXstPortGet>;

} // namespace Intp
