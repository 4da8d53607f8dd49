#include "platform/CaptureHandle.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <pcap/pcap.h>
#include <poll.h>

namespace Platform
{
namespace
{

constexpr int LargestFrame = 1522;
// A frame and the system's notes on it.
constexpr int BufferPerFrame = 1600;
// Keeps one busy adapter from starving the others.
constexpr int FramesPerRead = 256;
constexpr int CongestionWaitMs = 100;

bool InstallFilter(pcap* handle, const std::string& filter)
{
    bpf_program program{};
    const bool installed =
        pcap_compile(handle, &program, filter.c_str(), 1, 0) == 0 && pcap_setfilter(handle, &program) == 0;
    pcap_freecode(&program);
    return installed;
}

} // namespace

TCaptureHandle::TCaptureHandle(pcap* handle) : m_Handle(handle, pcap_close) {}

std::optional<TCaptureHandle> TCaptureHandle::Open(const std::string& adapter, const std::string& filter, int backlog)
{
    char error[PCAP_ERRBUF_SIZE];
    pcap* handle = pcap_create(adapter.c_str(), error);
    if (!handle)
        return std::nullopt;
    TCaptureHandle opened(handle);
    pcap_set_snaplen(handle, LargestFrame);
    pcap_set_immediate_mode(handle, 1);
    pcap_set_buffer_size(handle, backlog * BufferPerFrame);
    if (pcap_activate(handle) < 0 || pcap_datalink(handle) != DLT_EN10MB || !InstallFilter(handle, filter) ||
        pcap_setdirection(handle, PCAP_D_IN) != 0 || pcap_setnonblock(handle, 1, error) != 0)
        return std::nullopt;
    // A program started from this one could otherwise send raw frames through the inherited handle.
    fcntl(opened.Descriptor(), F_SETFD, FD_CLOEXEC);
    // Frames dropped before the filter was installed were not ours.
    opened.TakeDropped();
    return opened;
}

int TCaptureHandle::Descriptor() const
{
    return pcap_get_selectable_fd(m_Handle.get());
}

void TCaptureHandle::Read(std::function<void(std::span<const uint8_t>)> onFrame)
{
    const pcap_handler forward = [](u_char* context, const pcap_pkthdr* header, const u_char* bytes) {
        (*reinterpret_cast<decltype(onFrame)*>(context))({bytes, header->caplen});
    };
    pcap_dispatch(m_Handle.get(), FramesPerRead, forward, reinterpret_cast<u_char*>(&onFrame));
}

uint64_t TCaptureHandle::TakeDropped()
{
    pcap_stat stats{};
    if (pcap_stats(m_Handle.get(), &stats) != 0)
        return 0;
    return uint32_t(stats.ps_drop - std::exchange(m_Dropped, stats.ps_drop));
}

TSendResult TCaptureHandle::Send(std::span<const uint8_t> frame)
{
    const auto inject = [&] {
        if (pcap_inject(m_Handle.get(), frame.data(), frame.size()) >= 0)
            return TSendResult::Sent;
        return errno == EAGAIN ? TSendResult::BufferFull : TSendResult::Failed;
    };
    TSendResult result = inject();
    // A slow adapter gets a moment to catch up; a stuck one does not get it again for every frame.
    if (result == TSendResult::BufferFull && !m_Congested)
    {
        pollfd writable{Descriptor(), POLLOUT};
        poll(&writable, 1, CongestionWaitMs);
        result = inject();
    }
    m_Congested = result == TSendResult::BufferFull;
    return result;
}

} // namespace Platform
