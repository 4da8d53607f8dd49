#include "protocol/sessions/Rstp.h"

namespace Intp
{

void TRstpPort::Decode(TReader& in)
{
    PathCost = in.U32();
    Priority = in.U8();
    AdminP2p = in.U8();
    AdminEdge = in.Flag();
    AdminNonStp = in.Flag();
}

void TRstpPort::Encode(TWriter& out) const
{
    out.U32(PathCost);
    out.U8(Priority);
    out.U8(AdminP2p);
    out.Flag(AdminEdge);
    out.Flag(AdminNonStp);
}

TStatus TRstpSettings::Decode(TReader& in, const TDeviceType& model)
{
    Enabled = in.Flag();
    BridgePriority = in.U16();
    MaxAge = in.U8();
    HelloTime = in.U8();
    ForwardDelay = in.U8();
    return DecodeTable(Ports, in, 8, model.PortNum, model);
}

void TRstpSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U16(BridgePriority);
    out.U8(MaxAge);
    out.U8(HelloTime);
    out.U8(ForwardDelay);
    for (const TRstpPort& port : Ports)
        port.Encode(out);
}

void TRstpPortInfo::Decode(TReader& in)
{
    PathCost = in.U32();
    Priority = in.U8();
    OperP2p = in.U8();
    OperEdge = in.Flag();
    StpNeighbor = in.Flag();
    State = in.U8();
    Role = in.U8();
}

TStatus TPropertyRedundancyRstpInfo::Decode(TReader& in, const TDeviceType& model)
{
    Running = in.Flag();
    RootBridgeId = in.Array<8>();
    RootPriority = in.U16();
    RootPort = in.U8();
    RootPathCost = in.U32();
    RootMaxAge = in.U8();
    RootHelloTime = in.U8();
    RootForwardDelay = in.U8();
    return DecodeTable(Ports, in, 10, model.PortNum, model);
}

TStatus TFastRecovery::Decode(TReader& in, const TDeviceType& model)
{
    if (std::cmp_not_equal(in.Left(), 1 + model.PortNum))
        return stBadReply;
    Active = in.Flag();
    Priorities.resize(model.PortNum);
    return DecodeCodes(Priorities, in, model.PortNum + 1) ? stOk : stOutOfRange;
}

void TFastRecovery::Encode(TWriter& out) const
{
    out.Flag(Active);
    EncodeCodes(Priorities, out);
}

} // namespace Intp
