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
    std::string datagrams = "udp dst port " + std::to_string(DestinationPort);
    // The port can only be read in a first fragment, which has the offset 0.
    if (Reassembly)
        datagrams = "(" + datagrams + " or (ip proto 17 and ip[6:2] & 0x3fff != 0))";
    return "ip" + source + " and " + datagrams + " and ether dst " + adapter.ToString();
}

TWinpcapThreadReceive::TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue,
                                             TIncompleteHandler onIncomplete)
    : m_Queue(queue), m_OnIncomplete(std::move(onIncomplete))
{
    if (filter.Reassembly)
        m_Reassembler.emplace(filter.DestinationPort, *filter.Reassembly);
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
        // An incomplete datagram is let go in time even when no frame comes.
        std::optional<steady_clock::time_point> deadline = m_Reassembler ? m_Reassembler->NextDeadline() : std::nullopt;
        if (countDropped && (!deadline || *countDropped < *deadline))
            deadline = countDropped;
        m_Waiter.Wait(deadline ? std::optional(*deadline - steady_clock::now()) : std::nullopt);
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
        if (m_Reassembler)
            ReportIncomplete();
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
    else if (m_Reassembler)
        QueueFragment(bytes);
}

void TWinpcapThreadReceive::QueueFragment(Intp::TBytes bytes)
{
    const auto fragment = ParseFragment(bytes);
    if (!fragment)
        return;
    RunContained("putting a datagram together", [&] {
        if (const auto frame = m_Reassembler->Add(*fragment, std::chrono::steady_clock::now()))
            m_Queue.Offer(frame->Source.Ip, frame->Payload);
    });
}

void TWinpcapThreadReceive::ReportIncomplete()
{
    if (!m_Reassembler->IsEmpty())
        m_Reassembler->Expire(std::chrono::steady_clock::now());
    const uint64_t letGo = m_Reassembler->TakeLetGo();
    m_LettingGo = m_LettingGo || letGo > 0;
    const bool noneWaiting = m_LettingGo && m_Reassembler->NoneWaiting();
    if (noneWaiting)
        m_LettingGo = false;
    if ((letGo > 0 || noneWaiting) && m_OnIncomplete)
        RunContained("counting incomplete datagrams", [&] { m_OnIncomplete(letGo, noneWaiting); });
}
