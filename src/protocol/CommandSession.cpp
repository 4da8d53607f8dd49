#include "protocol/CommandSession.h"

namespace Intp
{

bool TCommandSession::FillPayload(TDevice&, TWriter& out)
{
    out.Zeros(PlainRequestSize);
    return true;
}

void TCommandSession::OnPayload(TDevice&, TStatus status, TReader)
{
    Finish(status);
}

bool TCommandSession::Send(const TDevice& device, TBytes payload, TStatus status)
{
    if (TPacketHeader::Size + payload.size() > MaxDatagramSize)
        return false;
    const TPacketHeader header{.Command = GetId().Command,
                               .Status = status,
                               .Length = static_cast<uint16_t>(GetDeclaredLength(payload)),
                               .Mac = device.GetMac()};
    TWriter datagram;
    header.Encode(datagram);
    datagram.Bytes(payload);
    NoteRequest(SessionCallback().SendPacket(GetDestination(device), datagram.Data(), GetName(), GetAsker()));
    return true;
}

bool TCommandSession::SendRequest(TDevice& device)
{
    TWriter payload;
    return FillPayload(device, payload) && Send(device, payload.Data());
}

void TCommandSession::OnReply(TDevice& device, const TReply& reply)
{
    // The length comes first: a short reply logs nobody out, whatever its status.
    if (reply.Payload.size() < m_MinReply)
    {
        Finish(stSizeError);
    }
    else if (reply.Status == stLoginRequired)
    {
        const bool wasLoggedIn = device.IsLogin();
        device.SetLogin(false);
        Finish(wasLoggedIn ? stLoggedOut : stLoginRequired);
    }
    else
    {
        OnPayload(device, reply.Status, TReader(reply.Payload));
    }
}

} // namespace Intp
