#include "transport/ReceiveThread.h"

#include "transport/Contained.h"
#include "transport/Frame.h"
#include "transport/Routing.h"

namespace
{

// Reading the system's count of dropped frames costs a call, and telling what the reassembler let go costs the GUI
// thread an event, so both are done a few times a second at most.
constexpr std::chrono::milliseconds CountTime{100};

// Set in the flags and offset of an IPv4 fragment, and clear in a datagram that came whole.
constexpr const char* Fragmented = "ip[6:2] & 0x3fff != 0";

} // namespace

std::string TCaptureFilter::Text(Intp::TMacAddr adapter) const
{
    const std::string source = SourcePort ? " and udp src port " + std::to_string(*SourcePort) : "";
    // The port can also be read in a first fragment, which the fragments' capture takes.
    const std::string whole = Reassembly ? " and not " + std::string(Fragmented) : "";
    return "ip" + source + " and udp dst port " + std::to_string(DestinationPort) + whole + " and ether dst " +
           adapter.ToString();
}

std::string TCaptureFilter::FragmentText(Intp::TMacAddr adapter) const
{
    return "ip proto 17 and " + std::string(Fragmented) + " and ether dst " + adapter.ToString();
}

TWinpcapThreadReceive::TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue,
                                             TFragmentHandler onFragments)
    : m_Queue(queue), m_OnFragments(std::move(onFragments))
{
    Open(m_Whole, &TCaptureFilter::Text, filter);
    m_Whole.Thread = std::jthread([this](const std::stop_token& stop) {
        Execute(m_Whole, &TWinpcapThreadReceive::QueueFrame, &TWinpcapThreadReceive::CountDropped, nullptr, stop);
    });
    if (!filter.Reassembly)
        return;
    m_Reassembler.emplace(filter.DestinationPort, *filter.Reassembly);
    Open(m_Fragments, &TCaptureFilter::FragmentText, filter);
    m_Fragments.Thread = std::jthread([this](const std::stop_token& stop) {
        Execute(m_Fragments, &TWinpcapThreadReceive::QueueFragment, &TWinpcapThreadReceive::CountFragments,
                &*m_Reassembler, stop);
    });
}

void TWinpcapThreadReceive::Open(TCapture& capture, std::string (TCaptureFilter::*text)(Intp::TMacAddr) const,
                                 const TCaptureFilter& filter)
{
    for (const Platform::TLink& link : ChooseAdapters(Platform::ReadLinks()))
        if (auto handle =
                Platform::TCaptureHandle::Open(link.Name, (filter.*text)(Intp::TMacAddr(link.Mac)), filter.Backlog))
            capture.Waiter.Watch(capture.Adapters.emplace_back(std::move(*handle)).Descriptor());
}

// The system drops frames only while frames wait, so its count is read a moment after frames were read, and again a
// moment after it found drops, so that the count that finds none ends the flood's drops. What the reassembler has let
// go is told at the same moments.
void TWinpcapThreadReceive::Execute(TCapture& capture, void (TWinpcapThreadReceive::*take)(Intp::TBytes),
                                    bool (TWinpcapThreadReceive::*count)(uint64_t dropped), TReassembler* reassembler,
                                    const std::stop_token& stop)
{
    using std::chrono::steady_clock;
    const std::stop_callback wake(stop, [&capture] { capture.Waiter.Wake(); });
    const auto takeDropped = [&capture] {
        uint64_t dropped = 0;
        for (Platform::TCaptureHandle& adapter : capture.Adapters)
            dropped += adapter.TakeDropped();
        return dropped;
    };
    std::optional<steady_clock::time_point> counting;
    const auto countSoon = [&counting] {
        if (!counting)
            counting = steady_clock::now() + CountTime;
    };
    while (!stop.stop_requested())
    {
        // An incomplete datagram is let go in time even when no frame comes.
        std::optional<steady_clock::time_point> deadline = reassembler ? reassembler->NextDeadline() : std::nullopt;
        if (counting && (!deadline || *counting < *deadline))
            deadline = counting;
        capture.Waiter.Wait(deadline ? std::optional(*deadline - steady_clock::now()) : std::nullopt);
        for (Platform::TCaptureHandle& adapter : capture.Adapters)
            if (capture.Waiter.IsReady(adapter.Descriptor()))
            {
                adapter.Read([&](Intp::TBytes bytes) { (this->*take)(bytes); });
                countSoon();
            }
        if (const auto due = reassembler ? reassembler->NextDeadline() : std::nullopt;
            due && *due <= steady_clock::now())
        {
            reassembler->Expire(steady_clock::now());
            countSoon();
        }
        if (counting && steady_clock::now() >= *counting)
        {
            counting.reset();
            if ((this->*count)(takeDropped()))
                countSoon();
        }
    }
    (this->*count)(takeDropped());
}

bool TWinpcapThreadReceive::CountDropped(uint64_t dropped)
{
    if (dropped > 0 || m_Losing)
        RunContained("counting dropped frames", [&] { m_Queue.Lost(dropped); });
    m_Losing = dropped > 0;
    return m_Losing;
}

void TWinpcapThreadReceive::QueueFrame(Intp::TBytes bytes)
{
    if (const auto frame = ParseFrame(bytes))
        RunContained("queueing a datagram", [&] { m_Queue.Offer(frame->Source.Ip, frame->Payload); });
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

bool TWinpcapThreadReceive::CountFragments(uint64_t dropped)
{
    TFragmentReport report{
        .LetGo = m_Reassembler->TakeLetGo(), .Dropped = dropped, .DropsStopped = m_LosingFragments && dropped == 0};
    m_LosingFragments = dropped > 0;
    m_LettingGo = m_LettingGo || report.LetGo > 0;
    report.NoneWaiting = m_LettingGo && m_Reassembler->NoneWaiting();
    if (report.NoneWaiting)
        m_LettingGo = false;
    if ((report.LetGo > 0 || report.NoneWaiting || report.Dropped > 0 || report.DropsStopped) && m_OnFragments)
        RunContained("counting incomplete datagrams", [&] { m_OnFragments(report); });
    return m_LosingFragments;
}
