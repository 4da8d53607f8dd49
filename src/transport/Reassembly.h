// Puts together the UDP datagrams that arrive in IPv4 fragments, in any order of arrival, while bounding what the
// incomplete ones hold, whatever a sender sends: past the bound the oldest are let go, and each only waits so long.
// A datagram comes out as it was sent or not at all, even from a sender that gives every datagram the same
// identification: a fragment that brings other bytes than those already there, or another end, begins another datagram,
// and one whose UDP length is not its size, or whose UDP checksum does not hold, is not let out.
#pragma once

#include "transport/Frame.h"

#include <chrono>
#include <list>
#include <unordered_map>
#include <utility>

struct TReassemblyLimits
{
    // As a kernel bounds its own reassembly.
    size_t Bytes = size_t{4} << 20;
    std::chrono::steady_clock::duration Time = std::chrono::seconds(30);
};

class TReassembler
{
public:
    using TTime = std::chrono::steady_clock::time_point;

    // Only datagrams to this port are put together; the fragments of others are passed over.
    explicit TReassembler(uint16_t port, TReassemblyLimits limits = {});

    // The whole datagram, once this fragment completes it. Its payload lasts until the next call. A fragment whose
    // offset is not a multiple of eight, as the header gives them, is none.
    std::optional<TUdpFrame> Add(const TIpFragment& fragment, TTime now);
    // Lets go the incomplete datagrams whose time is up.
    void Expire(TTime now);

    // When the time of the oldest incomplete datagram is up.
    std::optional<TTime> NextDeadline() const;
    // How many datagrams to the port, or to a port that their missing first fragment would have told, have been let
    // go incomplete since the last call. Fragments that only repeat a datagram already put together are no datagram.
    uint64_t TakeLetGo() { return std::exchange(m_LetGo, 0); }
    // No datagram to the port, or to a port not known yet, waits for its fragments.
    bool NoneWaiting() const { return m_Waiting == 0; }
    bool IsEmpty() const { return m_Order.empty(); }
    // Counted against the limit.
    size_t HeldBytes() const { return m_Held; }

private:
    struct TKey
    {
        uint32_t Source = 0;
        uint32_t Destination = 0;
        uint16_t Identification = 0;
        uint8_t Protocol = 0;

        bool operator==(const TKey&) const = default;
    };

    // Seeded, so that a sender cannot choose identifications that all fall into one bucket.
    struct TKeyHash
    {
        uint64_t Seed = 0;

        size_t operator()(const TKey& key) const;
    };

    enum class TPort
    {
        Unknown,
        Wanted,
        Other,
    };

    // How far a unit of eight bytes, or the size, is in doubt: a fragment lowers it to its own, never raises it.
    enum class TDoubt : uint8_t
    {
        None,
        // Came in a repeat once the datagram had a fragment of its own, so that it counts as its own unless the
        // checksum fails.
        Later,
        // Came before that, in a repeat or in the fragment that completed a datagram that failed.
        Earlier,
    };

    struct TPending
    {
        TKey Key;
        TTime Deadline;
        TEndpoint Source;
        TEndpoint Destination;
        TPort Port = TPort::Unknown;
        // Up to the furthest fragment that it holds; empty for a datagram to another port.
        std::vector<uint8_t> Data;
        // Which units of eight bytes have arrived, and which of them are in doubt: they came only in fragments that
        // repeat the datagram last put together under the key, which a sender may send twice or share with its next
        // datagram, or in the fragment that completed a datagram whose length or checksum failed. A datagram whose
        // checksum fails waits for fragments beyond doubt in place of all of them. One without a checksum is never
        // completed with those that came before it had a fragment of its own, such as the second of the fragment
        // that completed the datagram before; a repeat after that, as of a message sent again with only its start
        // changed, counts as its own.
        std::vector<bool> Arrived;
        std::vector<TDoubt> Doubt;
        size_t ArrivedUnits = 0;
        size_t DoubtfulUnits = 0;
        // Of the doubtful ones.
        size_t EarlierUnits = 0;
        size_t Reach = 0;
        // Known from the last fragment.
        std::optional<size_t> Size;
        TDoubt SizeDoubt = TDoubt::None;
        size_t Charge = 0;
    };

    // A datagram put together lately, kept while a repeat of its fragments may still come, within as much memory as
    // the incomplete ones.
    struct TDone
    {
        TKey Key;
        TTime Deadline;
        std::vector<uint8_t> Data;
    };

    using TEntry = std::list<TPending>::iterator;

    TEntry Begin(const TKey& key, const TIpFragment& fragment, TTime now);
    std::optional<TUdpFrame> Join(TEntry entry, const TIpFragment& fragment, bool repeat, TTime now);
    // Whether the fragment agrees with what has arrived of the datagram on its end and on every byte that it shares.
    bool Fits(const TPending& pending, const TIpFragment& fragment) const;
    // Copies what is new of the fragment; whether there was some.
    bool Fill(TPending& pending, const TIpFragment& fragment, bool doubtful);
    // Forgets what is in doubt as far as `from` or further, so that the datagram waits for other fragments there.
    void DropDoubtful(TPending& pending, TDoubt from = TDoubt::Later);
    // Whether the fragment holds what the datagram last put together under the key held there.
    bool Repeats(const TKey& key, const TIpFragment& fragment) const;
    Intp::TBytes Remember(const TKey& key, std::vector<uint8_t> datagram, TTime now);
    void ForgetDone(std::list<TDone>::iterator done);
    // Charges what it holds now, and lets go the oldest while they hold too much.
    void Settle(TPending& pending);
    // Counted among the waiting, and among the let go when it goes.
    // One that holds only what is in doubt is none.
    bool Counts(const TPending& pending) const
    {
        return pending.Port != TPort::Other && pending.ArrivedUnits > pending.DoubtfulUnits;
    }
    void LetGo(TEntry entry);
    void Forget(TEntry entry);

    const uint16_t m_Port;
    const TReassemblyLimits m_Limits;
    // Oldest first, which is also the order of their deadlines.
    std::list<TPending> m_Order;
    std::unordered_map<TKey, TEntry, TKeyHash> m_Pending;
    size_t m_Held = 0;
    size_t m_Waiting = 0;
    uint64_t m_LetGo = 0;
    // Oldest first.
    std::list<TDone> m_Done;
    std::unordered_map<TKey, std::list<TDone>::iterator, TKeyHash> m_DoneByKey;
    size_t m_DoneBytes = 0;
};
