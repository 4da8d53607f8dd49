// Puts together the UDP datagrams that arrive in IPv4 fragments, in any order of arrival, while bounding what the
// incomplete ones hold, whatever a sender sends: past the bound the oldest are let go, and each only waits so long.
//
// The rule, for the fragments under one key of addresses and identification:
// - A fragment that disagrees with what has arrived, on its bytes or on where the datagram ends (as its last fragment
//   or its first one's UDP length says), begins another datagram; but one that goes on from the fragments that came
//   last, one right after another, keeps those and lets go only what came before them.
// - A fragment that holds what the datagram last put together under the key held there is a repeat, in doubt. So is
//   an echo: the fragment that came last, again at once, after a datagram whose fragments came in order; and so are
//   the fragments that came last one right after another, up to the one that completed a datagram that failed, or
//   only that one where they are all of it.
// - Doubt gives way to a fragment beyond doubt that disagrees with it, and echoes to the first fragment of the next
//   datagram, in the order in which the last one came, from a sender without checksums. Such an echo is kept aside: if
//   a fragment that disagrees comes before one in its place, and the echo completes the datagram, it was its own. A
//   repeat that disagrees with a datagram that has fragments of its own came late and is passed over.
// - Once every unit has arrived: where the checksum holds, all of it counts; without a checksum, repeats count and
//   echoes do not. A datagram of an echo and repeats alone whose checksum holds, or of repeats alone from a sender
//   with checksums, is the one before again, as far as anything shows, and came in the one before's order: it comes
//   out, and its repeats stay for the next datagram's own fragments.
//   - A repeat that goes on from them in the order in which the sender sent the datagram before is the next one's and
//     joins them; any other fragment in doubt, or one of its own that does not fit, makes them give way, but what so
//     joined them stays.
//   - A fragment of its own that in that order ends them into a datagram whose checksum holds takes the place of what
//     lies outside the fragments that came one right after another.
//   - Their last fragment again waits for the one after it: where that is beyond doubt and fits, it was a repeat, and
//     the fragments that came one right after another begin with it; else they give way to it.
// - A datagram that fails drops what is in doubt and waits, or is let go if nothing is: without a checksum, the
//   echoes; where the checksum or the length fails, what lies outside the fragments that came last one right after
//   another, or all of it if nothing in doubt does. With a checksum the repeats so dropped stay aside, and complete
//   the datagram once fragments of its own come with which the checksum holds; each try fills fewer units with them
//   than the last that failed.
// - What is let go incomplete is told, but not a datagram begun by a fragment that disagreed only with the UDP length
//   of the one before: that may be the same datagram, told already.
//
// What this promises: from a sender with an identification for each datagram, every datagram comes out as sent or is
// told lost, exactly. From one that reuses its identification but sends a checksum, nothing comes out that the checksum
// does not pass, which a mixed datagram does about once in 65,536. From one with neither, every datagram comes out as
// sent on a wire that loses, repeats and reorders nothing; where a fragment is lost and the datagrams are of one size,
// those after it can come out mixed. A datagram whose every fragment comes again may come out again, as a host would
// put it out, and so may one that an echo and the next datagram's fragments alike to it make again.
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
    // No datagram to the port, or to a port not known yet, waits for its fragments, but for one that may have been
    // told already.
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
        Repeat,
        Echo,
    };

    // The order in which a datagram's fragments came, each right after the one before under the key.
    enum class TRun : uint8_t
    {
        None,
        // First to last.
        Forward,
        // Last to first.
        Backward,
    };

    // The fragment that came last to a datagram, so that an echo of it is known.
    struct TLast
    {
        size_t Offset = 0;
        size_t Size = 0;
        bool More = false;
        uint64_t Arrival = 0;
    };

    // A fragment kept by itself.
    struct TPiece
    {
        size_t Offset = 0;
        bool More = false;
        std::vector<uint8_t> Bytes;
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
        // Which units of eight bytes have arrived, and how far each is in doubt.
        std::vector<uint8_t> Arrived;
        std::vector<TDoubt> Doubt;
        size_t ArrivedUnits = 0;
        size_t DoubtfulUnits = 0;
        // Of the doubtful ones.
        size_t EchoUnits = 0;
        size_t Reach = 0;
        // Known from the last fragment.
        std::optional<size_t> Size;
        TDoubt SizeDoubt = TDoubt::None;
        size_t Charge = 0;
        TLast Last;
        TRun Run = TRun::None;
        // Where the fragments that came one right after another, up to the last, lie.
        size_t RunBegin = 0;
        size_t RunEnd = 0;
        // The order in which those came.
        TRun RunOrder = TRun::None;
        // Begun by a fragment that disagreed only with the UDP length of the one before, which may have been this
        // datagram, told already.
        bool Told = false;
        // An echo that gave way to the first fragment of the next datagram, kept in case that fragment was this
        // datagram's own; or the last fragment of the repeats of a datagram that came again, again, kept until the
        // next fragment tells whether it was a repeat.
        std::vector<uint8_t> Aside;
        size_t AsideOffset = 0;
        bool AsideMore = false;
        // Of the repeats of a datagram that came again: the repeats that joined them, going on in the sender's order.
        std::vector<TPiece> WentOn;
        // Repeats that gave way when it failed, in case they were its own after all, and how many of the units still
        // missing they filled in the last try that failed.
        std::vector<TPiece> Lent;
        size_t LentTried = SIZE_MAX;
        // The repeats of a datagram that came again, kept for the next one's own fragments.
        bool Shadow = false;
    };

    // A datagram put together lately, kept while a repeat of its fragments may still come, within as much memory as
    // the incomplete ones.
    struct TDone
    {
        TKey Key;
        TTime Deadline;
        std::vector<uint8_t> Data;
        TLast Last;
        TRun Run = TRun::None;
    };

    using TEntry = std::list<TPending>::iterator;

    TEntry Begin(const TKey& key, const TIpFragment& fragment, TTime now);
    std::optional<TUdpFrame> Join(TEntry entry, const TIpFragment& fragment, TDoubt doubt, TTime now);
    // Once every unit has arrived: the datagram, if it holds.
    std::optional<TUdpFrame> Complete(TEntry entry, const TIpFragment& fragment, TTime now);
    bool IsComplete(const TPending& pending) const;
    // Its repeats, as pieces.
    std::vector<TPiece> Lend(const TPending& pending) const;
    // The datagram, where the repeats that gave way complete it and it holds.
    std::optional<TUdpFrame> CompleteWithLent(TEntry entry, TTime now);
    // Fills in the pieces as repeats, where they fit.
    void TakeBack(TPending& pending, const std::vector<TPiece>& pieces);
    // Whether the fragment goes on from the fragments that came one right after another, in the order in which the
    // sender sent the datagram before.
    bool InOrder(const TPending& pending, const TIpFragment& fragment) const;
    // And fits.
    bool GoesOn(const TPending& pending, const TIpFragment& fragment) const;
    // Whether the fragment so goes on from them, and with them alone makes a datagram that holds.
    bool EndsRun(const TPending& pending, const TIpFragment& fragment);
    // Keeps the echo that is about to give way.
    void SetEchoAside(TPending& pending);
    // The datagram, where the echo set aside completes it and it holds.
    std::optional<TUdpFrame> CompleteWithAside(TEntry entry, TTime now);
    // Whether the fragment goes on from the one that came last to the datagram: in the order in which the datagram
    // before came, or on either side where that is not known.
    bool Continues(const TPending& pending, const TIpFragment& fragment) const;
    // A fragment of the datagram's key and addresses.
    static TIpFragment FragmentOf(const TPending& pending, size_t offset, bool more, Intp::TBytes data);
    // The fragments that came one right after another, up to the last, begin with this one.
    static void BeginRun(TPending& pending, const TIpFragment& fragment);
    // A datagram of the fragments that came last to it, one right after another, alone, in no less doubt than `least`.
    std::optional<TPending> RunOf(const TPending& pending, TDoubt least = TDoubt::None);
    // Whether its size is its UDP length and its checksum holds.
    bool Sound(const TPending& pending) const;
    // Whether the fragment agrees with what has arrived of the datagram on its end and on every byte that it shares,
    // and with its UDP length.
    bool Fits(const TPending& pending, const TIpFragment& fragment) const;
    // The same but for the UDP length.
    bool Agrees(const TPending& pending, const TIpFragment& fragment) const;
    // Copies what is new of the fragment; whether there was some.
    bool Fill(TPending& pending, const TIpFragment& fragment, TDoubt doubt);
    // Forgets what is in doubt as far as `from` or further, so that the datagram waits for other fragments there; with
    // `keepRun`, only what lies outside the fragments that came last one after another. How many units it forgot.
    size_t DropDoubtful(TPending& pending, TDoubt from = TDoubt::Repeat, bool keepRun = false);
    // Whether the fragment holds what the datagram last put together under the key held there.
    bool Repeats(const TKey& key, const TIpFragment& fragment) const;
    // Whether the fragment is the first of a datagram in the order in which the last one under the key came.
    bool Begins(const TKey& key, const TIpFragment& fragment) const;
    // Whether the fragment is the one that came last under the key, again.
    bool Echoes(const TKey& key, const TIpFragment& fragment) const;
    Intp::TBytes Remember(const TKey& key, std::vector<uint8_t> datagram, const TLast& last, TRun run, TTime now);
    void ForgetDone(std::list<TDone>::iterator done);
    // Charges what it holds now, and lets go the oldest while they hold too much.
    void Settle(TPending& pending);
    // Whether some of what it holds is beyond doubt.
    static bool HasOwn(const TPending& pending) { return pending.ArrivedUnits > pending.DoubtfulUnits; }
    // Counted among the waiting, and among the let go when it goes. One that holds only what is in doubt is none, nor
    // is one that may have been told already.
    bool Counts(const TPending& pending) const
    {
        return pending.Port != TPort::Other && !pending.Told && HasOwn(pending);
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
    uint64_t m_Arrivals = 0;
    // Oldest first.
    std::list<TDone> m_Done;
    std::unordered_map<TKey, std::list<TDone>::iterator, TKeyHash> m_DoneByKey;
    size_t m_DoneBytes = 0;
};
