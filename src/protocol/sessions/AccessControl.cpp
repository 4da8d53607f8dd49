#include "protocol/sessions/AccessControl.h"

namespace Intp
{

TStatus TIpSecuritySettings::Decode(TReader& in, const TDeviceType& model)
{
    TReader head = in.Take(5);
    if (!IsExactCount(in.Count(sizeof(uint32_t)), model.SecureIpNum))
        return stBadReply;
    Enabled = head.Flag();
    Management = head.U32();
    Addresses.resize(model.SecureIpNum);
    for (uint32_t& address : Addresses)
        address = in.Ipv4();
    return stOk;
}

void TIpSecuritySettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U32(Management);
    for (const uint32_t address : Addresses)
        out.Ipv4(address);
}

void TRadiusSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    ServerIp = in.Ipv4();
    ServerPort = in.U16();
    AccountingPort = in.U16();
    SharedKey = in.Text(TextSize);
    NasId = in.Text(TextSize);
    QuietPeriod = in.U16();
    TxPeriod = in.U16();
    SupplicantTimeout = in.U16();
    ServerTimeout = in.U16();
    MaxRequests = in.U8();
    ReAuthPeriod = in.U32();
}

void TRadiusSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.Ipv4(ServerIp);
    out.U16(ServerPort);
    out.U16(AccountingPort);
    out.Text(SharedKey, TextSize);
    out.Text(NasId, TextSize);
    out.U16(QuietPeriod);
    out.U16(TxPeriod);
    out.U16(SupplicantTimeout);
    out.U16(ServerTimeout);
    out.U8(MaxRequests);
    out.U32(ReAuthPeriod);
}

void TPropertySecurityAclEntry::Decode(TReader& in)
{
    GroupId = in.U8();
    Permit = in.Flag();
    Port = in.U8();
    IpFragment = in.Flag();
    VlanId = in.U16();
    EtherType = in.U16();
    IpSrcAddr = in.Ipv4();
    IpSrcMask = in.Ipv4();
    IpDstAddr = in.Ipv4();
    IpDstMask = in.Ipv4();
    in.Skip(1);
    L4Protocol = in.U8();
    L4Port = in.U16();
}

void TPropertySecurityAclEntry::Encode(TWriter& out) const
{
    out.U8(GroupId);
    out.Flag(Permit);
    out.U8(Port);
    out.Flag(IpFragment);
    out.U16(VlanId);
    out.U16(EtherType);
    out.Ipv4(IpSrcAddr);
    out.Ipv4(IpSrcMask);
    out.Ipv4(IpDstAddr);
    out.Ipv4(IpDstMask);
    out.Zeros(1);
    out.U8(L4Protocol);
    out.U16(L4Port);
}

} // namespace Intp
