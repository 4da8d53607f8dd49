#include "protocol/sessions/Services.h"

namespace Intp
{

void TSntpSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.U16(TimeZone);
    out.Ipv4(Server);
    out.Flag(Daylight);
    out.U32(DaylightBegin);
    out.U32(DaylightEnd);
    out.U32(DaylightOffset);
}

void TPropertyBasicsSntp::Decode(TReader& in)
{
    Enabled = in.Flag();
    TimeZone = in.U16();
    Server = in.Ipv4();
    CurrentTime = in.U32();
    Daylight = in.Flag();
    DaylightBegin = in.U32();
    DaylightEnd = in.U32();
    DaylightOffset = in.U32();
}

void TDhcpSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    StartIp = in.Ipv4();
    EndIp = in.Ipv4();
    Netmask = in.Ipv4();
    Gateway = in.Ipv4();
    Dns = in.Ipv4();
    LeaseTime = in.U32();
}

void TDhcpSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.Ipv4(StartIp);
    out.Ipv4(EndIp);
    out.Ipv4(Netmask);
    out.Ipv4(Gateway);
    out.Ipv4(Dns);
    out.U32(LeaseTime);
}

TStatus TPropertyBasicsDhcpEntryEntry::Decode(TReader& in)
{
    Ip = in.Ipv4();
    ClientId = in.Mac();
    Type = in.U16();
    Status = in.U16();
    Lease = in.U32();
    return Type < 5 && Status < 4 ? stOk : stBadReply;
}

void TAutoProvision::Decode(TReader& in)
{
    ConfigEnabled = in.Flag();
    ConfigServer = in.Ipv4();
    ConfigFile = in.Text(NameSize);
    FirmwareEnabled = in.Flag();
    FirmwareServer = in.Ipv4();
    FirmwareFile = in.Text(NameSize);
}

void TAutoProvision::Encode(TWriter& out) const
{
    out.Flag(ConfigEnabled);
    out.Ipv4(ConfigServer);
    out.Text(ConfigFile, NameSize);
    out.Flag(FirmwareEnabled);
    out.Ipv4(FirmwareServer);
    out.Text(FirmwareFile, NameSize);
}

} // namespace Intp
