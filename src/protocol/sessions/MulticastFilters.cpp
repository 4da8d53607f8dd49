#include "protocol/sessions/MulticastFilters.h"

namespace Intp
{

void TPropertySecurityMultiFilter2Entry::Decode(TReader& in)
{
    MemberPorts = in.Ports();
    Ip = in.Ipv4();
}

void TPropertySecurityMultiFilter2Entry::Encode(TWriter& out) const
{
    out.Ports(MemberPorts);
    out.Ipv4(Ip);
}

void TPropertySecurityMultiFilterEntry::Decode(TReader& in)
{
    TPropertySecurityMultiFilter2Entry::Decode(in);
    VlanId = in.U16();
}

void TPropertySecurityMultiFilterEntry::Encode(TWriter& out) const
{
    TPropertySecurityMultiFilter2Entry::Encode(out);
    out.U16(VlanId);
}

} // namespace Intp
