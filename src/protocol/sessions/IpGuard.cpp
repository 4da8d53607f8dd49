#include "protocol/sessions/IpGuard.h"

namespace Intp
{

TStatus TPropertyIPGuardAllowListEntry::Decode(TReader& in, const TDeviceType& model)
{
    Ip = in.Ipv4();
    Port = in.U8();
    Mac = in.Mac();
    Suspended = in.Flag();
    return Port < model.PortNum ? stOk : stBadReply;
}

void TPropertyIPGuardAllowListEntry::Encode(TWriter& out) const
{
    out.Ipv4(Ip);
    out.U8(Port);
    out.Mac(Mac);
    out.Flag(Suspended);
}

void TPropertyIPGuardMonitorListEntry::Decode(TReader& in)
{
    Ip = in.Ipv4();
    Mac = in.Mac();
    Port = in.U8();
    Time = in.U32();
}

void TIpGuardMarks::Encode(TWriter& out) const
{
    for (const bool marked : Rows)
        out.Flag(marked);
}

} // namespace Intp
