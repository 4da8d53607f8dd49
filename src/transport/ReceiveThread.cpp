#include "transport/ReceiveThread.h"

#include "transport/Contained.h"
#include "transport/Frame.h"
#include "transport/Routing.h"

namespace
{

// Reading the system's count of dropped frames costs a call, and telling what the reassembler let go costs the GUI
// thread an event, so both are done a few times a second at most.
constexpr std::chrono::milliseconds CountTime{100};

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

// The system drops frames only while frames wait, so its count is read a moment after frames were read, and again a
// moment after it found drops, so that the count that finds none ends the flood's drops. What the reassembler has let
// go is told at the same moments.
void TWinpcapThreadReceive::Execute(const std::stop_token& stop)
{
    using std::chrono::steady_clock;
    const std::stop_callback wake(stop, [this] { m_Waiter.Wake(); });
    std::optional<steady_clock::time_point> count;
    const auto countSoon = [&count] {
        if (!count)
            count = steady_clock::now() + CountTime;
    };
    while (!stop.stop_requested())
    {
        // An incomplete datagram is let go in time even when no frame comes.
        std::optional<steady_clock::time_point> deadline = m_Reassembler ? m_Reassembler->NextDeadline() : std::nullopt;
        if (count && (!deadline || *count < *deadline))
            deadline = count;
        m_Waiter.Wait(deadline ? std::optional(*deadline - steady_clock::now()) : std::nullopt);
        for (Platform::TCaptureHandle& adapter : m_Adapters)
            if (m_Waiter.IsReady(adapter.Descriptor()))
            {
                adapter.Read([this](Intp::TBytes bytes) { QueueFrame(bytes); });
                countSoon();
            }
        if (const auto due = m_Reassembler ? m_Reassembler->NextDeadline() : std::nullopt;
            due && *due <= steady_clock::now())
        {
            m_Reassembler->Expire(steady_clock::now());
            countSoon();
        }
        if (count && steady_clock::now() >= *count)
        {
            count.reset();
            if (CountDropped())
                countSoon();
            if (m_Reassembler)
                ReportIncomplete();
        }
    }
    CountDropped();
}

bool TWinpcapThreadReceive::CountDropped()
{
    uint64_t dropped = 0;
    for (Platform::TCaptureHandle& adapter : m_Adapters)
        dropped += adapter.TakeDropped();
    if (dropped > 0 || m_Losing)
        RunContained("counting dropped frames", [&] { m_Queue.Lost(dropped); });
    m_Losing = dropped > 0;
    return m_Losing;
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
    const uint64_t letGo = m_Reassembler->TakeLetGo();
    m_LettingGo = m_LettingGo || letGo > 0;
    const bool noneWaiting = m_LettingGo && m_Reassembler->NoneWaiting();
    if (noneWaiting)
        m_LettingGo = false;
    if ((letGo > 0 || noneWaiting) && m_OnIncomplete)
        RunContained("counting incomplete datagrams", [&] { m_OnIncomplete(letGo, noneWaiting); });
}
