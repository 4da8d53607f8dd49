#include "protocol/sessions/Vlan.h"

namespace Intp
{

TStatus TVlanSettings::Decode(TReader& in)
{
    Mode = in.U8();
    return Mode <= Ieee8021q ? stOk : stBadReply;
}

TStatus TPropertyVlanPortEntry::Decode(TReader& in)
{
    Vid = in.U16();
    Ports = in.Ports();
    Name = in.Text(NameSize);
    if (Vid == 0 || Vid > MaxVid)
        return stBadReply;
    return Name.empty() ? stInconsistent : stOk;
}

void TPropertyVlanPortEntry::Encode(TWriter& out) const
{
    out.U16(Vid);
    out.Ports(Ports);
    out.Text(Name, NameSize);
}

void TVlan8021qSettings::Decode(TReader& in)
{
    Gvrp = in.Flag();
    ManagementVid = in.U16();
}

void TVlan8021qSettings::Encode(TWriter& out) const
{
    out.Flag(Gvrp);
    out.U16(ManagementVid);
}

void TPropertyVlan8021qPortEntry::Decode(TReader& in)
{
    Vid = in.U16();
    UntaggedPorts = in.Ports();
    TaggedPorts = in.Ports();
}

void TVlan8021qTable::Add(TReader& in, bool hasQinq)
{
    TPropertyVlan8021qPortEntry entry;
    entry.Decode(in);
    if (entry.Vid != 0)
    {
        Entries.push_back(entry);
        return;
    }
    HybridPorts = entry.UntaggedPorts;
    if (hasQinq)
        QinqPorts = entry.TaggedPorts;
}

void TVlanPortSettings::Encode(TWriter& out) const
{
    out.U8(Port);
    out.U8(LinkType);
    out.U16(UntaggedVid);
    for (const int vid : TaggedVids)
        out.U16(vid);
    out.U16(0);
}

void TVlanPortsRequest::Encode(TWriter& out) const
{
    for (const TVlanPortSettings& port : Ports)
        port.Encode(out);
}

} // namespace Intp
