#include "transport/ReceiveThread.h"

#include "transport/Contained.h"
#include "transport/Frame.h"
#include "transport/Routing.h"

std::string TCaptureFilter::Text(Intp::TMacAddr adapter) const
{
    const std::string source = SourcePort ? " and udp src port " + std::to_string(*SourcePort) : "";
    return "ip" + source + " and udp dst port " + std::to_string(DestinationPort) + " and ether dst " +
           adapter.ToString();
}

TWinpcapThreadReceive::TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue) : m_Queue(queue)
{
    for (const Platform::TLink& link : ChooseAdapters(Platform::ReadLinks()))
        if (auto handle =
                Platform::TCaptureHandle::Open(link.Name, filter.Text(Intp::TMacAddr(link.Mac)), filter.Backlog))
            m_Waiter.Watch(m_Adapters.emplace_back(std::move(*handle)).Descriptor());
    m_Thread = std::jthread([this](const std::stop_token& stop) { Execute(stop); });
}

void TWinpcapThreadReceive::Execute(const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [this] { m_Waiter.Wake(); });
    while (!stop.stop_requested())
    {
        m_Waiter.Wait();
        for (Platform::TCaptureHandle& adapter : m_Adapters)
            if (m_Waiter.IsReady(adapter.Descriptor()))
                adapter.Read([this](Intp::TBytes bytes) { QueueFrame(bytes); });
    }
}

void TWinpcapThreadReceive::QueueFrame(Intp::TBytes bytes)
{
    if (const auto frame = ParseFrame(bytes))
        RunContained("queueing a datagram", [&] { m_Queue.Offer(frame->Source.Ip, frame->Payload); });
}
