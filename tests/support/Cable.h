// An adapter for the station whose other end a test holds, to see its frames exactly and to send it any bytes at all.
#pragma once

#include "platform/CaptureHandle.h"
#include "protocol/MacAddr.h"

#include <vector>

// Runs the ip command, and throws when it fails.
void RunIp(const std::string& arguments);

// Cable n is the adapter "cable<n>" with the addresses 02:00:00:00:00:0n and 192.168.n.10/24.
class TCable
{
public:
    explicit TCable(uint8_t number);
    TCable(const TCable&) = delete;
    ~TCable();

    Platform::TCaptureHandle& FarEnd() { return *m_FarEnd; }
    // The IPv4 frames that the station has sent so far.
    const std::vector<std::vector<uint8_t>>& Frames();
    // How many frames sent from the far end the system has dropped before they reached the station's adapter, as it
    // does when they come faster than it can take them in.
    uint64_t DroppedOnTheWay() const;

    const std::string Name;
    const Intp::TMacAddr Mac;

private:
    std::optional<Platform::TCaptureHandle> m_FarEnd;
    std::vector<std::vector<uint8_t>> m_Frames;
};
