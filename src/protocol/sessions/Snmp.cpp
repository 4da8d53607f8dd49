#include "protocol/sessions/Snmp.h"

#include "protocol/TypeWord.h"

namespace Intp
{

TStatus TSnmpSettings::Decode(TReader& in, const TDeviceType& model)
{
    const int version = in.U8();
    if (version > (IsSecondGeneration(model.Type) ? V1V2cV3 : V3))
        return stBadReply;
    Version = version;
    return stOk;
}

TStatus TPropertySnmpCommunityEntry::Decode(TReader& in)
{
    Community = in.Text(SnmpCommunitySize);
    Privilege = in.U8();
    return Privilege <= ReadWrite ? stOk : stOutOfRange;
}

void TPropertySnmpCommunityEntry::Encode(TWriter& out) const
{
    out.Text(Community, SnmpCommunitySize);
    out.U8(Privilege);
}

void TPropertySnmpTrapEntry::Decode(TReader& in)
{
    ServerIp = in.Ipv4();
    Community = in.Text(SnmpCommunitySize);
    Version = in.U8();
}

void TPropertySnmpTrapEntry::Encode(TWriter& out) const
{
    out.Ipv4(ServerIp);
    out.Text(Community, SnmpCommunitySize);
    out.U8(Version);
}

TStatus TPropertySnmpTrap::DecodeEntry(TReader& in, const TDeviceType&)
{
    TPropertySnmpTrapEntry entry;
    entry.Decode(in);
    if (entry.ServerIp != 0 && !entry.Community.empty() && entry.Version <= TPropertySnmpTrapEntry::V2c)
        Entries.push_back(std::move(entry));
    return stOk;
}

} // namespace Intp
