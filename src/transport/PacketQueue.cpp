#include "transport/PacketQueue.h"

#include "transport/Contained.h"

#include <chrono>

#include <QCoreApplication>

namespace
{

// After this long the event loop gets its turn, so that the window stays live in a burst.
constexpr std::chrono::milliseconds BatchTime{8};

} // namespace

TPacketQueue::TPacketQueue(THandler handler, size_t capacity) : m_Handler(std::move(handler)), m_Capacity(capacity) {}

void TPacketQueue::Push(uint32_t sourceIp, Intp::TBytes datagram)
{
    Append({sourceIp, {datagram.begin(), datagram.end()}}, SIZE_MAX);
}

void TPacketQueue::Offer(uint32_t sourceIp, Intp::TBytes datagram)
{
    Append({sourceIp, {datagram.begin(), datagram.end()}}, m_Capacity);
}

void TPacketQueue::Lost(uint64_t count)
{
    std::unique_lock lock(m_Lock);
    m_Refused += count;
    m_Losing = count > 0;
    StartDelivery(std::move(lock));
}

void TPacketQueue::Clear()
{
    const std::lock_guard lock(m_Lock);
    m_Elements.clear();
    m_Footprint = 0;
}

void TPacketQueue::Drain()
{
    while (const auto element = TakeOrRest())
        Deliver(*element);
}

void TPacketQueue::Append(TListElement element, size_t limit)
{
    std::unique_lock lock(m_Lock);
    if (m_Footprint + element.Footprint() > limit)
        ++m_Refused;
    else
        m_Footprint += m_Elements.emplace_back(std::move(element)).Footprint();
    StartDelivery(std::move(lock));
}

// A refusal is told by a delivery, even one that finds nothing to deliver.
void TPacketQueue::StartDelivery(std::unique_lock<std::mutex> lock)
{
    if (std::exchange(m_Delivering, true))
        return;
    lock.unlock();
    ScheduleDelivery();
}

std::optional<TPacketQueue::TListElement> TPacketQueue::TakeOrRest()
{
    std::optional<TListElement> element;
    uint64_t refused = 0;
    bool losing = false;
    {
        const std::lock_guard lock(m_Lock);
        refused = std::exchange(m_Refused, 0);
        losing = m_Losing;
        m_Delivering = !m_Elements.empty();
        if (m_Delivering)
        {
            element = std::move(m_Elements.front());
            m_Elements.pop_front();
            m_Footprint -= element->Footprint();
        }
    }
    if (refused > 0)
    {
        m_Refusing = true;
        RunContained("counting refused datagrams", [&] { OnRefused(refused); });
    }
    if (!element && !losing && std::exchange(m_Refusing, false))
        RunContained("counting refused datagrams", [&] { OnCaughtUp(); });
    return element;
}

void TPacketQueue::ScheduleDelivery()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void TPacketQueue::Deliver(const TListElement& element)
{
    RunContained("handling a datagram", [&] { m_Handler(element.Ip, element.Data); });
}

void TPacketQueue::DeliverPackets()
{
    const auto end = std::chrono::steady_clock::now() + BatchTime;
    while (const auto element = TakeOrRest())
    {
        Deliver(*element);
        if (std::chrono::steady_clock::now() >= end)
            return ScheduleDelivery();
    }
}
