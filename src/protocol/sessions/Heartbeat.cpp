#include "protocol/sessions/Heartbeat.h"

namespace Intp
{

TStatus TPropertyPortStatusEntry::Decode(TReader& in)
{
    PortType = in.U8();
    LinkUp = in.Flag();
    Enabled = in.Flag();
    SpeedDuplex = in.U8();
    FlowControl = in.Flag();
    return PortType < PortTypeCount && SpeedDuplex < SpeedDuplexCount ? stOk : stOutOfRange;
}

TStatus TPropertyHeartbeat::Decode(TReader& in, const TDeviceType& model)
{
    // The count must be right both with and without the head.
    const int countWithHead = in.Count(TPropertyPortStatusEntry::Size);
    Head = in.U16();
    if (countWithHead != model.PortNum)
        return stBadReply;
    return DecodeTable(Entries, in, TPropertyPortStatusEntry::Size, model.PortNum, model);
}

void TSessionHeartbeatGet::OnReply(TDevice& device, const TReply& reply)
{
    // A refused table leaves the record invalid, but does not change the status.
    const TStatus status = reply.Payload.size() < 2 ? stSizeError : reply.Status;
    auto& record = device.EditProperty<TPropertyHeartbeat>();
    record.Valid = status == stOk && DecodeInto(record, TReader(reply.Payload), device.GetModel()) == stOk;
    SessionCallback().ReportResult(
        {.Mac = device.GetMac(), .Command = Command, .Status = status, .Name = "HeartbeatGet"});
}

} // namespace Intp
