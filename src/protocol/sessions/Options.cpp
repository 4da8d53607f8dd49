#include "protocol/sessions/Options.h"

namespace Intp
{

void TStormFilter::Decode(TReader& in)
{
    FloodedFilter = in.Flag();
    ControlFilter = in.Flag();
    MulticastFilter = in.Flag();
    BroadcastFilter = in.Flag();
    RateIndex = in.U8();
}

void TStormFilter::Encode(TWriter& out) const
{
    out.Flag(FloodedFilter);
    out.Flag(ControlFilter);
    out.Flag(MulticastFilter);
    out.Flag(BroadcastFilter);
    out.U8(RateIndex);
}

void TAgingTime::Decode(TReader& in)
{
    AgingTime = in.U8();
    AutoFlush = in.Flag();
}

void TAgingTime::Encode(TWriter& out) const
{
    out.U8(AgingTime);
    out.Flag(AutoFlush);
}

void TLldpSettings::Decode(TReader& in)
{
    Enabled = in.Flag();
    in.Skip(1);
    Interval = in.U16();
}

void TLldpSettings::Encode(TWriter& out) const
{
    out.Flag(Enabled);
    out.Zeros(1);
    out.U16(Interval);
}

} // namespace Intp
