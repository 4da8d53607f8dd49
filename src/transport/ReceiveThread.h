// The threads that take UDP datagrams off every adapter and queue them: device replies, or syslog messages.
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
    // How many frames each adapter holds while the thread is kept from running, for the datagrams that come whole and,
    // as many again, for fragments.
    int Backlog = 5000;
    // Datagrams to the port that arrive in fragments are put together within these limits. Fragments carry no port
    // but the first, so all UDP fragments to the adapter pass, through a capture of their own on a thread of its own,
    // so that however many come they take no room nor time from the datagrams that come whole.
    std::optional<TReassemblyLimits> Reassembly;

    // Of the datagrams that come whole. Only frames to the adapter's own address pass, so broadcasts do not.
    std::string Text(Intp::TMacAddr adapter) const;
    std::string FragmentText(Intp::TMacAddr adapter) const;
};

// Runs from construction to destruction, on the adapters that could be opened at the start. Datagrams that came whole
// and that the system dropped before the thread could read them count as refused by the queue.
class TWinpcapThreadReceive
{
public:
    // What became of fragments since the last report.
    struct TFragmentReport
    {
        // Datagrams let go incomplete.
        uint64_t LetGo = 0;
        // None waits for its fragments any more, after some were let go.
        bool NoneWaiting = false;
        // Frames that the system dropped before the thread could read them, of which nothing else is known.
        uint64_t Dropped = 0;
        // A count found no new drop, after some were dropped.
        bool DropsStopped = false;
    };
    // Called on the fragments' thread a few times a second at most while something is to be told.
    using TFragmentHandler = std::function<void(const TFragmentReport& report)>;

    TWinpcapThreadReceive(const TCaptureFilter& filter, TPacketQueue& queue, TFragmentHandler onFragments = {});

private:
    // The adapters that one thread reads.
    struct TCapture
    {
        std::vector<Platform::TCaptureHandle> Adapters;
        Platform::TWaiter Waiter;
        // Last, so that it stops first.
        std::jthread Thread;
    };

    void Open(TCapture& capture, std::string (TCaptureFilter::*text)(Intp::TMacAddr) const,
              const TCaptureFilter& filter);
    // Reads the adapters, and counts what the system dropped with `count`, which says whether a count should follow
    // soon. With a reassembler, lets go its incomplete datagrams in time.
    void Execute(TCapture& capture, void (TWinpcapThreadReceive::*take)(Intp::TBytes),
                 bool (TWinpcapThreadReceive::*count)(uint64_t dropped), TReassembler* reassembler,
                 const std::stop_token& stop);
    void QueueFrame(Intp::TBytes bytes);
    // Tells the queue how many frames the system dropped, and once more with none when it has stopped; whether it
    // dropped some since the last count.
    bool CountDropped(uint64_t dropped);
    void QueueFragment(Intp::TBytes bytes);
    bool CountFragments(uint64_t dropped);

    TPacketQueue& m_Queue;
    std::optional<TReassembler> m_Reassembler;
    const TFragmentHandler m_OnFragments;
    // Some have been let go since none last waited.
    bool m_LettingGo = false;
    // The last count of dropped frames found some.
    bool m_Losing = false;
    bool m_LosingFragments = false;
    TCapture m_Whole;
    TCapture m_Fragments;
};
