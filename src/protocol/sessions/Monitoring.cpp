#include "protocol/sessions/Monitoring.h"

namespace Intp
{

TStatus TPropertyMonitorMacEntry::Decode(TReader& in, const TDeviceType& model)
{
    Port = in.U8();
    Mac = in.Mac();
    Static = in.Flag();
    return Port < model.PortTrunkNum() ? stOk : stBadReply;
}

void TPropertyMonitorPortEntry::Decode(TReader& in)
{
    TxGood = in.U32();
    TxBad = in.U32();
    RxGood = in.U32();
    RxBad = in.U32();
    TxAbort = in.U32();
    Collision = in.U32();
}

void TPropertyMonitorPort2Entry::Decode(TReader& in)
{
    TPropertyMonitorPortEntry::Decode(in);
    Dropped = in.U32();
    RxBcast = in.U32();
    RxMcast = in.U32();
}

TStatus TMirror::Decode(TReader& in, const TDeviceType& model)
{
    DestRx = in.U8();
    DestTx = in.U8();
    SrcRxMask = in.Ports();
    SrcTxMask = in.Ports();
    return DestRx < model.PortNum && DestTx < model.PortNum ? stOk : stBadReply;
}

void TMirror::Encode(TWriter& out) const
{
    out.U8(DestRx);
    out.U8(DestTx);
    out.Ports(SrcRxMask);
    out.Ports(SrcTxMask);
}

TStatus TMirror2::Decode(TReader& in, const TDeviceType& model)
{
    Mode = in.U8();
    SrcPort = in.U8();
    DstPort = in.U8();
    return Mode < 4 && SrcPort < model.PortNum && DstPort < model.PortNum ? stOk : stBadReply;
}

void TMirror2::Encode(TWriter& out) const
{
    out.U8(Mode);
    out.U8(SrcPort);
    out.U8(DstPort);
    out.Zeros(1);
}

void TPropertyMonitorEventEntry::Decode(TReader& in)
{
    Head = in.Text(128);
    Text = in.Text(128);
}

void TSfpAlarm::Encode(TWriter& out) const
{
    out.Flag(SyslogAlarm);
    out.Flag(SmtpAlarm);
    out.U8(WarningTemperature);
}

void TPropertyMonitorSFPEntry::Decode(TReader& in)
{
    Port = in.Text(10);
    Temperature = in.U16();
    Vcc = in.U16();
    TxBias = in.U16();
    TxPower = in.U16();
    RxPower = in.U16();
}

TStatus TPropertyMonitorSFP::Decode(TReader& in, const TDeviceType& model)
{
    constexpr size_t entrySize = 20;
    SyslogAlarm = in.Flag();
    SmtpAlarm = in.Flag();
    WarningTemperature = in.U8();
    return in.Count(entrySize) == 0 ? stBadReply : DecodeEntries(Entries, in, entrySize, model);
}

} // namespace Intp
