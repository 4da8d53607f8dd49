#include "protocol/sessions/Poe.h"

namespace Intp
{

void TPoeSettings::Encode(TWriter& out) const
{
    out.U16(PowerLimit);
    out.Flag(PortKnockoffDisabled);
    out.Flag(AcDisconnect);
    out.Flag(CapacitiveDetection);
}

void TPropertyPOE::Decode(TReader& in)
{
    PowerAvailable = in.U16();
    PowerConsumption = in.U16();
    PowerLimit = in.U16();
    SupplyVoltage = in.U16();
    FirmwareMajor = in.U8();
    FirmwareMinor = in.U8();
    PortKnockoffDisabled = in.Flag();
    AcDisconnect = in.Flag();
    CapacitiveDetection = in.Flag();
    Start = in.Flag();
}

void TPoePortSettings::Encode(TWriter& out) const
{
    out.U8(Enable);
    out.U8(ClassLimit);
    out.U8(Legacy);
    out.U8(Priority);
    out.U16(PowerLimit);
}

void TPropertyPOETableEntry::Decode(TReader& in)
{
    Enable = in.U8();
    ClassLimit = in.U8();
    Legacy = in.U8();
    Priority = in.U8();
    PowerLimit = in.U16();
    Mode = in.U8();
    Current = in.U16();
    Voltage = in.U16();
    Power = in.U16();
    DeterminedClass = in.U8();
    PortOffset = in.U8();
}

TStatus TPropertyPOETable::Decode(TReader& in, const TDeviceType& model)
{
    constexpr size_t entrySize = 15;
    return in.Count(entrySize) == 0 ? stBadReply : DecodeEntries(Entries, in, entrySize, model);
}

void TAutoPingPort::Encode(TWriter& out) const
{
    out.U8(Interval);
    out.U8(Retry);
    out.U8(Action);
    out.Ipv4(Address);
    out.U8(RebootTime);
}

void TPropertyAutoPingEntry::Decode(TReader& in)
{
    Interval = in.U8();
    Retry = in.U8();
    Action = in.U8();
    Address = in.Ipv4();
    RebootTime = in.U8();
    Errors = in.U32();
    Total = in.U32();
}

TStatus TPropertyAutoPing::Decode(TReader& in, const TDeviceType& model)
{
    constexpr size_t entrySize = 16;
    if (in.Left() < 3 + entrySize)
        return stBadReply;
    PingCheck = in.Flag();
    SendMail = in.Flag();
    PortOffset = in.U8();
    return DecodeEntries(Entries, in, entrySize, model);
}

void TAutoPingRequest::Encode(TWriter& out) const
{
    out.Flag(PingCheck);
    out.Flag(SendMail);
    for (const TAutoPingPort& port : Entries)
        port.Encode(out);
}

} // namespace Intp
