#include "protocol/Dispatcher.h"

#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Heartbeat.h"

namespace Intp
{

bool DispatchPacket(uint32_t sourceIp, TBytes datagram)
{
    TReader in(datagram);
    TPacketHeader header;
    header.Decode(in);
    TDevice* const device = in.IsOverrun() ? nullptr : GetDevice(header.Mac, RegisteredDeviceCount() < MaxDevices);
    if (!device)
        return false;

    const TReply reply{.SourceIp = sourceIp, .Status = header.Status, .Payload = in.Rest()};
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
