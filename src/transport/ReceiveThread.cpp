#include "transport/ReceiveThread.h"

#include "transport/Contained.h"
#include "transport/Frame.h"
#include "transport/Routing.h"

namespace
{

// Reading the system's count of dropped frames costs a call, so it is read a few times a second at most.
constexpr std::chrono::milliseconds DropCountTime{100};

} // namespace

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

// The system drops frames only while frames wait, so its count is read a moment after frames were read, and the
// last drops of a flood are counted once it has been read.
void TWinpcapThreadReceive::Execute(const std::stop_token& stop)
{
    using std::chrono::steady_clock;
    const std::stop_callback wake(stop, [this] { m_Waiter.Wake(); });
    std::optional<steady_clock::time_point> countDropped;
    while (!stop.stop_requested())
    {
        m_Waiter.Wait(countDropped ? std::optional(*countDropped - steady_clock::now()) : std::nullopt);
        for (Platform::TCaptureHandle& adapter : m_Adapters)
            if (m_Waiter.IsReady(adapter.Descriptor()))
            {
                adapter.Read([this](Intp::TBytes bytes) { QueueFrame(bytes); });
                if (!countDropped)
                    countDropped = steady_clock::now() + DropCountTime;
            }
        if (countDropped && steady_clock::now() >= *countDropped)
        {
            CountDropped();
            countDropped.reset();
        }
    }
    CountDropped();
}

void TWinpcapThreadReceive::CountDropped()
{
    for (Platform::TCaptureHandle& adapter : m_Adapters)
        if (const uint64_t dropped = adapter.TakeDropped())
            RunContained("counting dropped frames", [&] { m_Queue.Lost(dropped); });
}

void TWinpcapThreadReceive::QueueFrame(Intp::TBytes bytes)
{
    if (const auto frame = ParseFrame(bytes))
        RunContained("queueing a datagram", [&] { m_Queue.Offer(frame->Source.Ip, frame->Payload); });
}
