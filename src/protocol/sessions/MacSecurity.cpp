#include "protocol/sessions/MacSecurity.h"

namespace Intp
{

TStatus TPropertySecurityPortEntry::Decode(TReader& in, const TDeviceType& model)
{
    Port = in.U8();
    Mac = in.Mac();
    return Port < model.PortTrunkNum() ? stOk : stBadReply;
}

void TPropertySecurityPortEntry::Encode(TWriter& out) const
{
    out.U8(Port);
    out.Mac(Mac);
}

TStatus TPropertySecurityMac::DecodeEntry(TReader& in, const TDeviceType&)
{
    Entries.push_back(in.Mac());
    return stOk;
}

void TMacAgingSettings::Decode(TReader& in)
{
    AgingTime = in.U32();
    AutoFlush = in.Flag();
}

void TMacAgingSettings::Encode(TWriter& out) const
{
    out.U32(AgingTime);
    out.Flag(AutoFlush);
}

void TPropertySecurityMac2FilterEntry::Decode(TReader& in)
{
    VlanId = in.U16();
    Mac = in.Mac();
}

void TPropertySecurityMac2FilterEntry::Encode(TWriter& out) const
{
    out.U16(VlanId);
    out.Mac(Mac);
}

void TPropertySecurityMac2StaticEntry::Decode(TReader& in)
{
    Port = in.U8();
    VlanId = in.U16();
    Mac = in.Mac();
}

void TPropertySecurityMac2StaticEntry::Encode(TWriter& out) const
{
    out.U8(Port);
    out.U16(VlanId);
    out.Mac(Mac);
}

} // namespace Intp
