// The thread that takes UDP datagrams off every adapter and queues them: device replies, or syslog messages.
#pragma once

#include "platform/CaptureHandle.h"
#include "platform/Waiter.h"
#include "transport/PacketQueue.h"

#include <thread>

struct TCaptureFilter
{
    std::optional<uint16_t> SourcePort;
    uint16_t DestinationPort = 0;
    // How many frames each adapter holds while the thread is kept from running.
    int Backlog = 5000;

    // Only frames to the adapter's own address pass, so broadcasts do not.
    std::string Text(Intp::TMacAddr adapter) const;
};

// Runs from construction to destruction, on the adapters that could be opened at the start. Frames that the system
// dropped before the thread could read them count as refused by the queue.
class TWinpcapThreadReceive
{
public:
    TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue);

private:
    void Execute(const std::stop_token& stop);
    void QueueFrame(Intp::TBytes bytes);
    void CountDropped();

    TPacketQueue& m_Queue;
    std::vector<Platform::TCaptureHandle> m_Adapters;
    Platform::TWaiter m_Waiter;
    std::jthread m_Thread;
};
