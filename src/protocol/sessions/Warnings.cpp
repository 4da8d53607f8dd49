#include "protocol/sessions/Warnings.h"

namespace Intp
{

void TFaultAlarms::Decode(TReader& in)
{
    SystemMask = in.U32();
    PortMask = in.Ports();
}

void TFaultAlarms::Encode(TWriter& out) const
{
    out.U32(SystemMask);
    out.Ports(PortMask);
}

TStatus TWarningSyslogSettings::Decode(TReader& in)
{
    const int mode = in.U8();
    if (mode > Reserved)
        return stBadReply;
    Mode = mode;
    ServerIp = in.Ipv4();
    return stOk;
}

void TWarningSyslogSettings::Encode(TWriter& out) const
{
    out.U8(Mode);
    out.Ipv4(ServerIp);
}

TStatus TSmtpSettings::Decode(TReader& in, const TDeviceType& model)
{
    TReader head = in.Take(5 + 3 * TextSize);
    if (!IsExactCount(in.Count(TextSize), model.SmtpRecipientNum))
        return stBadReply;
    Enable = head.Flag();
    ServerIp = head.Ipv4();
    Sender = head.Text(TextSize);
    Subject = head.Text(TextSize);
    Account = head.Text(TextSize);
    Recipients.resize(model.SmtpRecipientNum);
    for (std::string& recipient : Recipients)
        recipient = in.Text(TextSize);
    return stOk;
}

void TSmtpSettings::Encode(TWriter& out) const
{
    out.Flag(Enable);
    out.Ipv4(ServerIp);
    out.Text(Sender, TextSize);
    out.Text(Subject, TextSize);
    out.Text(Account, TextSize);
    out.Text(Password, PasswordSize);
    for (const std::string& recipient : Recipients)
        out.Text(recipient, TextSize);
}

void TWarningEvents::Decode(TReader& in)
{
    SysSyslog = in.U32();
    PortUpSyslog = in.Ports();
    PortDownSyslog = in.Ports();
    SysSmtp = in.U32();
    PortUpSmtp = in.Ports();
    PortDownSmtp = in.Ports();
}

void TWarningEvents::Encode(TWriter& out) const
{
    out.U32(SysSyslog);
    out.Ports(PortUpSyslog);
    out.Ports(PortDownSyslog);
    out.U32(SysSmtp);
    out.Ports(PortUpSmtp);
    out.Ports(PortDownSmtp);
}

} // namespace Intp
