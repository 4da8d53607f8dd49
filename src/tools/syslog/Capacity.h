// How much a holder of syslog messages may keep, and what a message costs it, so that no flood of messages, however
// long and from however many senders, makes the program's memory grow without end.
#pragma once

#include "tools/syslog/Message.h"
#include "transport/Reassembly.h"

#include <cstddef>

namespace Syslog
{

// The store, the messages that wait for the archive and the open log windows each hold at most this much.
constexpr size_t MostMessages = 500'000;
constexpr size_t MostMebibytes = 100;
// What a flood may hold back on its way to the store. With a full store and as many messages waiting for the archive
// beside it, the program stays under some 300 MiB resident.
constexpr size_t ArrivingMebibytes = 32;

struct TCapacity
{
    size_t Messages = MostMessages;
    // As Footprint counts them.
    size_t Bytes = MostMebibytes << 20;
    // Of the datagrams on their way to the store, as the queue from capture counts them.
    size_t Arriving = ArrivingMebibytes << 20;
    // Of the long messages that wait for the rest of their fragments.
    TReassemblyLimits Incomplete;
};

// About what a held message takes: its record, its text, and the allocator's and the lists' share of it.
size_t Footprint(const TSyslogListNode& message);

// What a holder keeps now, against its capacity.
class TLoad
{
public:
    explicit TLoad(TCapacity capacity) : m_Capacity(capacity) {}

    void Add(size_t messages, size_t bytes);
    void Remove(size_t messages, size_t bytes);
    void Reset() { m_Messages = m_Bytes = 0; }

    bool Exceeded() const { return m_Messages > m_Capacity.Messages || m_Bytes > m_Capacity.Bytes; }
    // Whether that much more would still be within the capacity.
    bool Admits(size_t messages, size_t bytes) const;

private:
    const TCapacity m_Capacity;
    size_t m_Messages = 0;
    size_t m_Bytes = 0;
};

} // namespace Syslog
