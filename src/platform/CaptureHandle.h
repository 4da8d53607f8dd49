// One adapter opened for raw Ethernet frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct pcap;

namespace Platform
{

enum class TSendResult
{
    Sent,
    BufferFull,
    Failed
};

class TCaptureHandle
{
public:
    // Captures whole incoming frames that pass `filter`, of which the system keeps `backlog` until they are read.
    // Nothing when the adapter is down, the right is missing or the filter cannot be installed.
    static std::optional<TCaptureHandle> Open(const std::string& adapter, const std::string& filter, int backlog);

    // Readable while frames wait.
    int Descriptor() const;

    // Passes on some of the waiting frames without blocking. `onFrame` must not throw.
    void Read(std::function<void(std::span<const uint8_t>)> onFrame);
    // How many frames that passed the filter the system has dropped, for want of room to keep them, since the last
    // call or the opening.
    uint64_t TakeDropped();

    TSendResult Send(std::span<const uint8_t> frame);

private:
    explicit TCaptureHandle(pcap* handle);

    std::unique_ptr<pcap, void (*)(pcap*)> m_Handle;
    bool m_Congested = false;
    // The system's count so far, which wraps.
    uint32_t m_Dropped = 0;
};

} // namespace Platform
