// The first-in-first-out queue through which received datagrams reach the GUI thread.
#pragma once

#include "protocol/Bytes.h"

#include <deque>
#include <mutex>

#include <QObject>

// Delivers from the event loop of the thread that created it, one datagram at a time and never inside a push.
class TPacketQueue : private QObject
{
public:
    // The bytes last until the handler returns. An exception costs only that datagram.
    using THandler = std::function<void(uint32_t sourceIp, Intp::TBytes datagram)>;

    // `capacity` is the memory, in bytes, that a flood may take.
    explicit TPacketQueue(THandler handler, size_t capacity = size_t{128} << 20);

    // From any thread. Push always queues; Offer refuses the datagram when the queue is full, and counts it.
    void Push(uint32_t sourceIp, Intp::TBytes datagram);
    void Offer(uint32_t sourceIp, Intp::TBytes datagram);
    // From any thread: that many datagrams were lost before they could be offered, and count as refused ones. After
    // a count above 0 the queue has not caught up until a count of 0 says that the losses have stopped.
    void Lost(uint64_t count);

    // Both are called where the datagrams are delivered, never inside a push: with how many datagrams Offer has
    // refused, or were lost, since it was last called, before the next datagram is delivered; and once the queue has
    // run empty after refusing some, and none are being lost.
    std::function<void(uint64_t count)> OnRefused = [](uint64_t) {};
    std::function<void()> OnCaughtUp = [] {};

    void Clear();
    // Delivers what is waiting, at once.
    void Drain();

private:
    struct TListElement
    {
        uint32_t Ip = 0;
        std::vector<uint8_t> Data;

        size_t Footprint() const { return sizeof(TListElement) + Data.size(); }
    };

    void Append(TListElement element, size_t limit);
    // Schedules a delivery unless one is scheduled or under way.
    void StartDelivery(std::unique_lock<std::mutex> lock);
    std::optional<TListElement> TakeOrRest();
    void ScheduleDelivery();
    void customEvent(QEvent*) override { DeliverPackets(); }
    void Deliver(const TListElement& element);
    void DeliverPackets();

    const THandler m_Handler;
    const size_t m_Capacity;
    std::mutex m_Lock;
    std::deque<TListElement> m_Elements;
    size_t m_Footprint = 0;
    // A delivery is scheduled or under way.
    bool m_Delivering = false;
    // Not told yet.
    uint64_t m_Refused = 0;
    // The last count of datagrams lost was above 0.
    bool m_Losing = false;
    // Only where the datagrams are delivered: some have been refused since the queue last ran empty.
    bool m_Refusing = false;
};
