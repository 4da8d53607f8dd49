#include "protocol/sessions/Mstp.h"

#include "protocol/TypeWord.h"

namespace Intp
{

void TMstpSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    ForceVersion = in.U8();
    ConfigName = in.Text(NameSize);
    RevisionLevel = in.U16();
    BridgePriority = in.U16();
    ForwardDelay = in.U8();
    HelloTime = in.U8();
    MaxAge = in.U8();
    MaxHops = in.U8();
}

void TMstpSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U8(ForceVersion);
    out.Text(ConfigName, NameSize);
    out.U16(RevisionLevel);
    out.U16(BridgePriority);
    out.U8(ForwardDelay);
    out.U8(HelloTime);
    out.U8(MaxAge);
    out.U8(MaxHops);
}

void TPropertyMSTPSetting::Decode(TReader& in)
{
    TMstpSettings::Decode(in);
    RootMacHigh = in.U32();
    RootMacLow = in.U32();
    RootPriority = in.U16();
    RootForceVersion = in.U8();
    RootConfigName = in.Text(NameSize);
    RootRevisionLevel = in.U8();
    RootMaxAge = in.U8();
    RootHelloTime = in.U8();
    RootForwardDelay = in.U8();
    RootMaxHops = in.U8();
    RootPort = in.U8();
    RootPathCost = in.U32();
}

void TMstpPort::Decode(TReader& in)
{
    AdminPathCost = in.U32();
    OperPathCost = in.U32();
    Priority = in.U8();
    AdminP2p = in.U8();
    OperP2p = in.Flag();
    AdminEdge = in.Flag();
    OperEdge = in.Flag();
    AdminNonStp = in.Flag();
}

void TMstpPort::Encode(TWriter& out) const
{
    out.U32(AdminPathCost);
    out.Zeros(4);
    out.U8(Priority);
    out.U8(AdminP2p);
    out.Zeros(1);
    out.Flag(AdminEdge);
    out.Zeros(1);
    out.Flag(AdminNonStp);
}

TStatus TPropertyMSTPPort::Decode(TReader& in, const TDeviceType& model)
{
    Enabled = in.Flag();
    return DecodeTable(Ports, in, 14, model.PortNum, model);
}

void TMstpPortRequest::Encode(TWriter& out) const
{
    out.Zeros(1);
    TTableRequest::Encode(out);
}

void TMstpInstance::Encode(TWriter& out) const
{
    out.U8(Instance);
    out.Flag(InstanceEnabled);
    out.U16(Priority);
    out.TerminatedText(Vlans, VlansSize + 1);
}

TStatus TPropertyMSTPXstInfo::Decode(TReader& in, const TDeviceType& model)
{
    Enabled = in.Flag();
    InstanceEnabled = in.Flag();
    Instance = in.U8();
    Vlans = in.Text(VlansSize);
    in.Skip(2);
    Priority = in.U16();
    if (ScramblesRegionalRoot(model.Type))
    {
        RegionalRootHigh = in.U16Le();
        RegionalRootHigh |= uint32_t{in.U16()} << 16;
        RegionalRootLow = in.U32Le();
    }
    else
    {
        RegionalRootHigh = in.U32();
        RegionalRootLow = in.U32();
    }
    PathCost = in.U32();
    RootPort = in.U8();
    RootPortName = in.Text(17);
    return stOk;
}

void TMstpInstancePort::Decode(TReader& in)
{
    AdminPathCost = in.U32();
    OperPathCost = in.U32();
    Priority = in.U8();
    State = in.U8();
    Role = in.U8();
}

void TMstpInstancePort::Encode(TWriter& out) const
{
    out.U32(AdminPathCost);
    out.Zeros(4);
    out.U8(Priority);
    out.Zeros(2);
}

TStatus TPropertyMSTPXstPort::Decode(TReader& in, const TDeviceType& model)
{
    Enabled = in.Flag();
    Instance = in.U8();
    return DecodeTable(Ports, in, 11, model.PortNum, model);
}

void TMstpInstancePortRequest::Encode(TWriter& out) const
{
    out.Zeros(1);
    out.U8(Instance);
    TTableRequest::Encode(out);
}

} // namespace Intp
