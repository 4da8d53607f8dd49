#include "transport/Reassembly.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace
{

constexpr uint8_t ProtocolUdp = 17;
constexpr size_t Unit = 8;
// The most that an IPv4 datagram with its shortest header carries.
constexpr size_t LargestDatagram = 65535 - 20;
constexpr size_t UdpHeaderSize = 8;
// About what the list, the table and the allocator take for each incomplete datagram beside its bytes.
constexpr size_t EntryOverhead = 256;

uint64_t Mixed(uint64_t value)
{
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDull;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ull;
    return value ^ (value >> 33);
}

} // namespace

size_t TReassembler::TKeyHash::operator()(const TKey& key) const
{
    const uint64_t addresses = uint64_t{key.Source} << 32 | key.Destination;
    const uint64_t rest = uint64_t{key.Identification} << 8 | key.Protocol;
    return Mixed(Mixed(addresses ^ Seed) ^ rest);
}

TReassembler::TReassembler(uint16_t port, TReassemblyLimits limits)
    : m_Port(port), m_Limits(limits), m_Pending(0, TKeyHash{uint64_t{std::random_device()()} * 0x9E3779B97F4A7C15ull})
{}

std::optional<TUdpFrame> TReassembler::Add(const TIpFragment& fragment, TTime now)
{
    Expire(now);
    const size_t end = fragment.Offset + fragment.Data.size();
    // Only the last fragment may end between units. None of these can be part of a datagram.
    if (fragment.Protocol != ProtocolUdp || fragment.Data.empty() || end > LargestDatagram ||
        (fragment.More && fragment.Data.size() % Unit != 0))
        return std::nullopt;

    const TKey key{fragment.Source.Ip, fragment.Destination.Ip, fragment.Identification, fragment.Protocol};
    auto [found, isNew] = m_Pending.try_emplace(key);
    if (isNew)
    {
        found->second = m_Order.insert(m_Order.end(), TPending{.Key = key,
                                                               .Deadline = now + m_Limits.Time,
                                                               .Source = fragment.Source,
                                                               .Destination = fragment.Destination});
        ++m_Waiting;
    }
    const TEntry entry = found->second;
    TPending& pending = *entry;
    // As a kernel does, a datagram whose fragments disagree on where it ends is let go.
    if (!Fill(pending, fragment))
    {
        LetGo(entry);
        return std::nullopt;
    }

    if (pending.Size && pending.ArrivedUnits == (*pending.Size + Unit - 1) / Unit)
    {
        const bool wanted = pending.Port == TPort::Wanted;
        m_Completed = std::move(pending.Data);
        const TEndpoint source = pending.Source;
        const TEndpoint destination = pending.Destination;
        Forget(entry);
        if (wanted)
            return ParseDatagram(source, destination, m_Completed);
        return std::nullopt;
    }
    Recharge(pending);
    while (m_Held > m_Limits.Bytes)
        LetGo(m_Order.begin());
    return std::nullopt;
}

bool TReassembler::Fill(TPending& pending, const TIpFragment& fragment)
{
    const size_t end = fragment.Offset + fragment.Data.size();
    if (fragment.More ? pending.Size && end > *pending.Size
                      : (pending.Size && *pending.Size != end) || pending.Reach > end)
        return false;
    if (!fragment.More)
        pending.Size = end;
    if (fragment.Offset == 0 && pending.Port == TPort::Unknown)
    {
        const bool wanted =
            fragment.Data.size() >= UdpHeaderSize && (fragment.Data[2] << 8 | fragment.Data[3]) == m_Port;
        pending.Port = wanted ? TPort::Wanted : TPort::Other;
        if (!wanted)
        {
            pending.Data = {};
            --m_Waiting;
        }
    }

    const bool keepsData = pending.Port != TPort::Other;
    pending.Reach = std::max(pending.Reach, end);
    if (keepsData && pending.Data.size() < end)
        pending.Data.resize(end);
    const size_t units = (end + Unit - 1) / Unit;
    if (pending.Arrived.size() < units)
        pending.Arrived.resize(units);
    // What arrived first stays: a repeated or overlapping fragment fills only what is still missing.
    for (size_t unit = fragment.Offset / Unit; unit < units;)
    {
        const size_t first = unit;
        for (; unit < units && !pending.Arrived[unit]; ++unit)
            pending.Arrived[unit] = true;
        pending.ArrivedUnits += unit - first;
        const size_t from = first * Unit;
        if (keepsData && unit > first)
            std::memcpy(pending.Data.data() + from, fragment.Data.data() + (from - fragment.Offset),
                        std::min(unit * Unit, end) - from);
        while (unit < units && pending.Arrived[unit])
            ++unit;
    }
    return true;
}

void TReassembler::Recharge(TPending& pending)
{
    const size_t charge = EntryOverhead + pending.Data.capacity() + pending.Arrived.capacity() / 8;
    m_Held = m_Held - pending.Charge + charge;
    pending.Charge = charge;
}

void TReassembler::Expire(TTime now)
{
    while (!m_Order.empty() && m_Order.front().Deadline <= now)
        LetGo(m_Order.begin());
}

std::optional<TReassembler::TTime> TReassembler::NextDeadline() const
{
    return m_Order.empty() ? std::nullopt : std::optional(m_Order.front().Deadline);
}

void TReassembler::LetGo(TEntry entry)
{
    if (entry->Port != TPort::Other)
        ++m_LetGo;
    Forget(entry);
}

void TReassembler::Forget(TEntry entry)
{
    if (entry->Port != TPort::Other)
        --m_Waiting;
    m_Held -= entry->Charge;
    m_Pending.erase(entry->Key);
    m_Order.erase(entry);
}
