// The thread that takes UDP datagrams off every adapter and queues them: device replies, or syslog messages.
#pragma once

#include "platform/CaptureHandle.h"
#include "platform/Waiter.h"
#include "transport/PacketQueue.h"
#include "transport/Reassembly.h"

#include <thread>

struct TCaptureFilter
{
    std::optional<uint16_t> SourcePort;
    uint16_t DestinationPort = 0;
    // How many frames each adapter holds while the thread is kept from running.
    int Backlog = 5000;
    // Datagrams to the port that arrive in fragments are put together within these limits. Fragments carry no port
    // but the first, so all UDP fragments to the adapter pass.
    std::optional<TReassemblyLimits> Reassembly;

    // Only frames to the adapter's own address pass, so broadcasts do not.
    std::string Text(Intp::TMacAddr adapter) const;
};

// Runs from construction to destruction, on the adapters that could be opened at the start. Frames that the system
// dropped before the thread could read them count as refused by the queue.
class TWinpcapThreadReceive
{
public:
    // Called on the capture thread a few times a second at most while datagrams are being let go incomplete, with how
    // many since the last call, and once when none waits for its fragments any more after that.
    using TIncompleteHandler = std::function<void(uint64_t letGo, bool noneWaiting)>;

    TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue, TIncompleteHandler onIncomplete = {});

private:
    void Execute(const std::stop_token& stop);
    void QueueFrame(Intp::TBytes bytes);
    // Tells the queue how many frames the system dropped, and once more with none when it has stopped; whether it
    // dropped some since the last count.
    bool CountDropped();
    void QueueFragment(Intp::TBytes bytes);
    void ReportIncomplete();

    TPacketQueue& m_Queue;
    std::optional<TReassembler> m_Reassembler;
    const TIncompleteHandler m_OnIncomplete;
    // Some have been let go since none last waited.
    bool m_LettingGo = false;
    // The last count of dropped frames found some.
    bool m_Losing = false;
    std::vector<Platform::TCaptureHandle> m_Adapters;
    Platform::TWaiter m_Waiter;
    std::jthread m_Thread;
};
