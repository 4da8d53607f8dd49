// The 12-byte header in front of every datagram of the protocol.
#pragma once

#include "protocol/Bytes.h"
#include "protocol/Status.h"

namespace Intp
{

constexpr uint16_t DevicePort = 1638;
constexpr uint32_t BroadcastIp = 0xFFFFFFFF;
// What one Ethernet frame holds. Devices do not reassemble fragments.
constexpr size_t MaxDatagramSize = 1472;
// A request without parameters carries this many zero bytes.
constexpr size_t PlainRequestSize = 4;

// There is no sequence number: a reply is matched to its request by command and address alone.
struct TPacketHeader
{
    static constexpr size_t Size = 12;

    TCommand Command = 0;
    TStatus Status = stOk;
    uint16_t Length = 0; // of the payload; in a reply the datagram's size counts instead
    TMacAddr Mac;        // of the device, in both directions

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

} // namespace Intp
