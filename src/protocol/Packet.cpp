#include "protocol/Packet.h"

namespace Intp
{

void TPacketHeader::Decode(TReader& in)
{
    Command = in.U16();
    Status = in.U16();
    Length = in.U16();
    Mac = in.Mac();
}

void TPacketHeader::Encode(TWriter& out) const
{
    out.U16(Command);
    out.U16(Status);
    out.U16(Length);
    out.Mac(Mac);
}

} // namespace Intp
