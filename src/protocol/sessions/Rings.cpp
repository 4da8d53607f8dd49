#include "protocol/sessions/Rings.h"

namespace Intp
{
namespace
{

// The rest of a reply must be exactly one byte for each port.
TStatus DecodePortBytes(std::vector<int>& values, TReader& in, const TDeviceType& model)
{
    if (!IsExactCount(in.Left(), model.PortNum))
        return stBadReply;
    const TBytes bytes = in.Rest();
    values.assign(bytes.begin(), bytes.end());
    return stOk;
}

} // namespace

void TPropertyRedundancy::Decode(TReader& in)
{
    Enabled = in.Flag();
    RedundancyType = in.U8();
}

void TRingSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    Master = in.Flag();
    RingPort1 = in.U8();
    RingPort2 = in.U8();
    Coupling = in.Flag();
    ControlPort = in.U8();
    CouplingPort = in.U8();
    Homing = in.Flag();
    HomingPort = in.U8();
}

void TRingSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.Flag(Master);
    out.U8(RingPort1);
    out.U8(RingPort2);
    out.Flag(Coupling);
    out.U8(ControlPort);
    out.U8(CouplingPort);
    out.Flag(Homing);
    out.U8(HomingPort);
}

TStatus TPropertyRedundancyCSring::Decode(TReader& in, const TDeviceType& model)
{
    TRingSettings::Decode(in);
    for (bool& enabled : CentralRingEnabled)
        enabled = in.Flag();
    CentralRingPort1 = in.Array<4>();
    CentralRingPort2 = in.Array<4>();
    DualRing = in.Flag();
    DualRingPort1 = in.U8();
    DualRingPort2 = in.U8();
    AuxByte = in.U8();
    AuxValue = in.U32();
    return DecodePortBytes(PortBytes, in, model);
}

TStatus TPropertyRedundancyCorvish::Decode(TReader& in, const TDeviceType& model)
{
    Root = in.U8();
    PortEnableMask = in.Ports();
    PortMemberMask = in.Ports();
    return DecodePortBytes(PortStates, in, model);
}

// The layout of the reply, with nothing in the fields that cannot be set.
void TCorvishRequest::Encode(TWriter& out) const
{
    out.U8(Root);
    out.Ports(PortEnableMask);
    out.Zeros(4);
    out.Zeros(PortCount);
}

void TWistrelSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    Vendor = in.U8();
    RingPort1 = in.U8();
    RingPort2 = in.U8();
}

void TWistrelSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U8(Vendor);
    out.U8(RingPort1);
    out.U8(RingPort2);
}

} // namespace Intp
