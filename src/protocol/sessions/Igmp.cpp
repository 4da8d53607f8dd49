#include "protocol/sessions/Igmp.h"

namespace Intp
{

TStatus TIgmpSettings::Decode(TReader& in)
{
    Snooping = in.U8();
    QueryMode = in.U8();
    QueryInterval = in.U8();
    return QueryMode <= TIgmpQuerier::Automatic ? stOk : stBadReply;
}

void TIgmpSettings::Encode(TWriter& out) const
{
    out.U8(Snooping);
    out.U8(QueryMode);
    out.U8(QueryInterval);
}

TStatus TIgmp2Settings::Decode(TReader& in)
{
    Snooping = in.Flag();
    QueryMode = in.U8();
    LastMemberQueryInterval = in.U8();
    LastMemberQueryCount = in.U8();
    return QueryMode <= TIgmpQuerier::Automatic ? stOk : stBadReply;
}

void TIgmp2Settings::Encode(TWriter& out) const
{
    out.Flag(Snooping);
    out.U8(QueryMode);
    out.U8(LastMemberQueryInterval);
    out.U8(LastMemberQueryCount);
}

void TPropertyIgmpTableEntry::Decode(TReader& in)
{
    Ports = in.Ports();
    Group = in.Ipv4();
    Vid = in.U16();
}

void TMvrPort::Decode(TReader& in)
{
    Type = in.U8();
    ImmediateLeave = in.Flag();
}

TStatus TMvrSettings::Decode(TReader& in, const TDeviceType& model)
{
    TReader head = in.Take(3);
    if (const TStatus status = DecodeTable(Ports, in, TMvrPort::Size, model.PortNum, model); status != stOk)
        return status;
    Enabled = head.Flag();
    MvrVid = head.U16();
    return stOk;
}

void TMvrSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U16(MvrVid);
    for (const TMvrPort& port : Ports)
    {
        out.U8(port.Type);
        out.Flag(port.ImmediateLeave);
    }
}

} // namespace Intp
