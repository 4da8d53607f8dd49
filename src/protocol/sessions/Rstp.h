// The rapid spanning tree and fast recovery. Every table has one entry for each port.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// RSTP settings

struct TRstpPort
{
    uint32_t PathCost = 0;
    int Priority = 0;
    int AdminP2p = 0; // false, true or auto
    bool AdminEdge = false;
    bool AdminNonStp = false;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TRstpSettings
{
    bool Enabled = false;
    int BridgePriority = 0;
    int MaxAge = 0; // the three times are in seconds
    int HelloTime = 0;
    int ForwardDelay = 0;
    std::vector<TRstpPort> Ports;

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(Ports.size(), model.PortNum); }
    void Encode(TWriter& out) const;
};

struct TPropertyRedundancyRstp : TRecord<0x302>, TRstpSettings
{
};

using TSessionRedundancyRstpGet = TGet<TPropertyRedundancyRstp, "RstpGet", 6>;
using TSessionRedundancyRstpSet = TChange<0x303, "RstpSet", TRstpSettings, TSessionRedundancyRstpGet>;

// RSTP state. Its codes are not checked.

struct TRstpPortInfo
{
    uint32_t PathCost = 0;
    int Priority = 0;
    int OperP2p = 0;
    bool OperEdge = false;
    bool StpNeighbor = false;
    int State = 0;
    int Role = 0;

    void Decode(TReader& in);
};

struct TPropertyRedundancyRstpInfo : TRecord<0x304>
{
    static constexpr int IsRoot = 255; // in place of a root port

    bool Running = false;
    std::array<uint8_t, 8> RootBridgeId{};
    int RootPriority = 0;
    int RootPort = 0;
    uint32_t RootPathCost = 0;
    int RootMaxAge = 0;
    int RootHelloTime = 0;
    int RootForwardDelay = 0;
    std::vector<TRstpPortInfo> Ports;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionRedundancyRstpInfoGet = TGet<TPropertyRedundancyRstpInfo, "RstpInfoGet", 19>;

// Fast recovery

struct TFastRecovery
{
    bool Active = false;
    std::vector<int> Priorities; // from 1 to the port count; 0 leaves a port out

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(Priorities.size(), model.PortNum); }
    void Encode(TWriter& out) const;
};

struct TPropertyRedundancyFastRecovery : TRecord<0x305>, TFastRecovery
{
};

using TSessionRedundancyFastRecoveryGet = TGet<TPropertyRedundancyFastRecovery, "RedundancyFastRecoveryGet", 1>;
using TSessionRedundancyFastRecoverySet =
    TChange<0x306, "RedundancyFastRecoverySet", TFastRecovery, TSessionRedundancyFastRecoveryGet>;

} // namespace Intp
