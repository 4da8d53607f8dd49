#include "protocol/Dispatcher.h"

#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Heartbeat.h"

namespace Intp
{
namespace
{

// Only a device that will be listed may take the place of one that nobody sees.
TDevice* Register(const TPacketHeader& header, const TReply& reply)
{
    if (header.Command == TSessionIntpFind::Command && TSessionIntpFind::NamesModel(reply))
        return AdmitDevice(header.Mac, TAdmission::Answered);
    return GetDevice(header.Mac, true);
}

} // namespace

bool DispatchPacket(uint32_t sourceIp, TBytes datagram)
{
    // What a reply starts is the station's own, also when it comes in a dialog's loop that a press has opened.
    const TAskedBy asker(TAsker::Station);
    TReader in(datagram);
    TPacketHeader header;
    header.Decode(in);
    const TReply reply{.SourceIp = sourceIp, .Status = header.Status, .Payload = in.Rest()};
    TDevice* const device = in.IsOverrun() ? nullptr : Register(header, reply);
    if (!device)
        return false;

    if (header.Command == TSessionIntpFind::Command)
    {
        TSessionIntpFind::OnReply(*device, reply);
        return true;
    }

    device->SetIp(sourceIp);
    if (header.Command == TSessionHeartbeatGet::Command)
    {
        TSessionHeartbeatGet::OnReply(*device, reply);
        return true;
    }
    if (header.Command == TSessionBasicsReboot::Command)
        device->SetLogin(false); // a rebooting device forgets its logins
    return TSession::Deliver(*device, header.Command, reply);
}

} // namespace Intp
