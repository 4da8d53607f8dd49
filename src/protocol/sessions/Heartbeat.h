// The heartbeat, in which a device tells the state of its ports unasked.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

struct TPropertyPortStatusEntry
{
    static constexpr size_t Size = 5;
    static constexpr int PortTypeCount = 10;
    static constexpr int SpeedDuplexCount = 8;

    int PortType = 0;
    bool LinkUp = false;
    bool Enabled = false;
    int SpeedDuplex = 0;
    bool FlowControl = false;

    TStatus Decode(TReader& in);
};

struct TPropertyHeartbeat : TRecord<0xD00>
{
    int Head = 0;
    std::vector<TPropertyPortStatusEntry> Entries;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

// Not a pending session: there is no request.
class TSessionHeartbeatGet
{
public:
    static constexpr TCommand Command = TPropertyHeartbeat::Command;

    static void OnReply(TDevice& device, const TReply& reply);
};

} // namespace Intp
