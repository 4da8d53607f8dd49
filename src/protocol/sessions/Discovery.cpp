#include "protocol/sessions/Discovery.h"

namespace Intp
{
namespace
{

constexpr std::string_view FindName = "Find";
constexpr uint16_t FindReplySize = 8;

TStatus StatusOf(const TReply& reply)
{
    return reply.Payload.size() < FindReplySize ? stSizeError : reply.Status;
}

} // namespace

void TSessionIntpFind::Find(TWizard* owner, uint32_t address)
{
    TWriter out;
    TPacketHeader{.Command = Command, .Length = PlainRequestSize}.Encode(out);
    out.Zeros(PlainRequestSize);
    SessionCallback().SendPacket(address, out.Data(), FindName, TAsker::Station);
    SetOwner(owner);
}

void TSessionIntpFind::OnReply(TDevice& device, const TReply& reply)
{
    const TStatus status = StatusOf(reply);
    if (status == stOk)
    {
        device.SetTypeIndex(TDeviceType::IndexOfId(TReader(reply.Payload).U32()));
        device.SetIp(reply.SourceIp);
    }
    SessionCallback().ReportResult(
        {.Mac = device.GetMac(), .Command = Command, .Status = status, .Name = FindName, .Owner = GetDiscoveryOwner()});
}

bool TSessionIntpFind::NamesModel(const TReply& reply)
{
    return StatusOf(reply) == stOk && TDeviceType::IndexOfId(TReader(reply.Payload).U32()) != TDeviceType::Unknown;
}

void TPropertyIntpSip::Decode(TReader& in)
{
    Flag = in.Flag();
    Sip = in.Flag();
    Value = in.U16();
}

void TSessionIntpSipGet::OnDecoded(TDevice& device)
{
    if (device.GetProperty<TPropertyIntpSip>().Sip)
        device.SetState(dsSip);
    else
        device.ClearState(dsSip);
}

} // namespace Intp
