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
    : m_Port(port),
      m_Limits(limits),
      m_Pending(0, TKeyHash{uint64_t{std::random_device()()} * 0x9E3779B97F4A7C15ull}),
      m_DoneByKey(0, m_Pending.hash_function())
{}

std::optional<TUdpFrame> TReassembler::Add(const TIpFragment& fragment, TTime now)
{
    Expire(now);
    const size_t end = fragment.Offset + fragment.Data.size();
    // Only the last fragment may end between units. None of these can be part of a datagram.
    if (fragment.Protocol != ProtocolUdp || fragment.Data.empty() || end > LargestDatagram ||
        fragment.Offset % Unit != 0 || (fragment.More && fragment.Data.size() % Unit != 0))
        return std::nullopt;

    const TKey key{fragment.Source.Ip, fragment.Destination.Ip, fragment.Identification, fragment.Protocol};
    const TDoubt doubt = Echoes(key, fragment) ? TDoubt::Echo : Repeats(key, fragment) ? TDoubt::Repeat : TDoubt::None;
    if (const auto found = m_Pending.find(key); found != m_Pending.end())
    {
        // The rule is the header's, step by step.
        TPending& pending = *found->second;
        if (pending.Shadow)
        {
            // One of its own that, in the order in which they came, ends the repeats into a datagram that holds.
            const bool ends = doubt == TDoubt::None && !Fits(pending, fragment) && EndsRun(pending, fragment);
            if (ends)
                // Their last fragment again was a repeat.
                pending.Aside = {};
            if (!pending.Aside.empty())
            {
                if (doubt != TDoubt::None || !Fits(pending, fragment))
                {
                    // Its last fragment again came before this one: the repeats give way to it.
                    const std::vector<uint8_t> bytes = std::move(pending.Aside);
                    const TIpFragment again = FragmentOf(pending, pending.AsideOffset, pending.AsideMore, bytes);
                    Forget(found->second);
                    Join(Begin(key, again, now), again, TDoubt::Echo, now);
                    return Add(fragment, now);
                }
                // It was a repeat at once, and the fragments that came one right after another begin with it.
                const TIpFragment again = FragmentOf(pending, pending.AsideOffset, pending.AsideMore, pending.Aside);
                BeginRun(pending, again);
                pending.Aside = {};
            }
            else if (doubt == TDoubt::Echo && fragment.Offset == pending.Last.Offset &&
                     fragment.Data.size() == pending.Last.Size && (fragment.Offset > 0 || fragment.More))
            {
                // What comes next tells whether it is a repeat.
                pending.Aside.assign(fragment.Data.begin(), fragment.Data.end());
                pending.AsideOffset = fragment.Offset;
                pending.AsideMore = fragment.More;
                Settle(pending);
                return std::nullopt;
            }
            else if (doubt == TDoubt::Repeat && GoesOn(pending, fragment))
            {
                // The next datagram's, come after them in the order in which the sender sends.
                Fill(pending, fragment, doubt);
                pending.WentOn.push_back(
                    {fragment.Offset, fragment.More, {fragment.Data.begin(), fragment.Data.end()}});
                Settle(pending);
                return std::nullopt;
            }
            else if (doubt != TDoubt::None)
            {
                const std::vector<TPiece> wentOn = std::move(pending.WentOn);
                Forget(found->second);
                const TEntry next = Begin(key, fragment, now);
                TakeBack(*next, wentOn);
                return Join(next, fragment, doubt, now);
            }
            pending.Shadow = false;
            if (ends)
                DropDoubtful(pending, TDoubt::Repeat, true);
            else if (!Fits(pending, fragment))
            {
                DropDoubtful(pending);
                TakeBack(pending, pending.WentOn);
            }
            pending.WentOn = {};
        }
        if (pending.EchoUnits > 0 && doubt != TDoubt::Echo && Begins(key, fragment))
        {
            SetEchoAside(pending);
            DropDoubtful(pending, TDoubt::Echo);
        }
        // The echo set aside was this datagram's own where a fragment that disagrees comes first and it completes it.
        if (!Fits(pending, fragment))
            if (std::optional<TUdpFrame> out = CompleteWithAside(found->second, now))
            {
                // The fragment begins the next, unless it is a datagram by itself, which would take the place of
                // what came out.
                if (fragment.Offset > 0 || fragment.More)
                {
                    const TDoubt again = Echoes(key, fragment)    ? TDoubt::Echo
                                         : Repeats(key, fragment) ? TDoubt::Repeat
                                                                  : TDoubt::None;
                    Join(Begin(key, fragment, now), fragment, again, now);
                }
                return out;
            }
        if (doubt == TDoubt::None && pending.DoubtfulUnits > 0 && !Fits(pending, fragment))
            DropDoubtful(pending);
        if (Fits(pending, fragment))
        {
            // A fragment in the place of the echo set aside says it was one.
            if (!pending.Aside.empty() && fragment.Offset < pending.AsideOffset + pending.Aside.size() &&
                end > pending.AsideOffset)
                pending.Aside = {};
            return Join(found->second, fragment, doubt, now);
        }
        if (doubt != TDoubt::None && HasOwn(pending))
        {
            // What was set aside is charged.
            Settle(pending);
            return std::nullopt;
        }
        if (Continues(pending, fragment))
            if (std::optional<TPending> run = RunOf(pending); run && Fits(*run, fragment))
            {
                LetGo(found->second);
                const TEntry next = Begin(key, fragment, now);
                *next = std::move(*run);
                next->Deadline = now + m_Limits.Time;
                m_Waiting += Counts(*next);
                return Join(next, fragment, doubt, now);
            }
        // A sender that uses the identification again before its last datagram came whole has begun another one.
        const bool toldAlready = Agrees(pending, fragment);
        LetGo(found->second);
        const TEntry next = Begin(key, fragment, now);
        next->Told = toldAlready;
        return Join(next, fragment, doubt, now);
    }
    return Join(Begin(key, fragment, now), fragment, doubt, now);
}

TReassembler::TEntry TReassembler::Begin(const TKey& key, const TIpFragment& fragment, TTime now)
{
    const TEntry entry = m_Order.insert(m_Order.end(), TPending{.Key = key,
                                                                .Deadline = now + m_Limits.Time,
                                                                .Source = fragment.Source,
                                                                .Destination = fragment.Destination});
    m_Pending.emplace(key, entry);
    m_Waiting += Counts(*entry);
    return entry;
}

std::optional<TUdpFrame> TReassembler::Join(TEntry entry, const TIpFragment& fragment, TDoubt doubt, TTime now)
{
    TPending& pending = *entry;
    const bool counted = Counts(pending);
    Fill(pending, fragment, doubt);
    m_Waiting = m_Waiting - counted + Counts(pending);
    if (!IsComplete(pending))
    {
        // Only for a fragment of its own.
        if (!pending.Lent.empty() && doubt == TDoubt::None)
            if (std::optional<TUdpFrame> out = CompleteWithLent(entry, now))
                return out;
        Settle(pending);
        return std::nullopt;
    }
    return Complete(entry, fragment, now);
}

std::vector<TReassembler::TPiece> TReassembler::Lend(const TPending& pending) const
{
    std::vector<TPiece> lent;
    for (size_t unit = 0; unit < pending.Arrived.size();)
    {
        if (!pending.Arrived[unit] || pending.Doubt[unit] != TDoubt::Repeat)
        {
            ++unit;
            continue;
        }
        const size_t first = unit;
        while (unit < pending.Arrived.size() && pending.Arrived[unit] && pending.Doubt[unit] == TDoubt::Repeat)
            ++unit;
        const size_t from = first * Unit;
        const size_t to = std::min(unit * Unit, pending.Data.size());
        const bool last = pending.Size && *pending.Size == to && pending.SizeDoubt == TDoubt::Repeat;
        if (to > from && (last || (to - from) % Unit == 0))
            lent.push_back({from, !last, {pending.Data.begin() + from, pending.Data.begin() + to}});
    }
    return lent;
}

std::optional<TUdpFrame> TReassembler::CompleteWithLent(TEntry entry, TTime now)
{
    TPending& pending = *entry;
    // Each try is a chance for a mixed datagram to pass: only with fewer of them than the last that failed. A try that
    // completes the datagram fills every unit still missing that they cover short of its end, where that is known, and
    // none beyond it.
    const size_t units = pending.Size ? (*pending.Size + Unit - 1) / Unit : SIZE_MAX;
    size_t missing = 0;
    for (const TPiece& lent : pending.Lent)
        for (size_t unit = lent.Offset / Unit; unit * Unit < lent.Offset + lent.Bytes.size() && unit < units; ++unit)
            missing += unit >= pending.Arrived.size() || !pending.Arrived[unit];
    if (missing >= pending.LentTried || (pending.Size && pending.ArrivedUnits + missing < units))
        return std::nullopt;
    TPending trial = pending;
    // Into the units still missing.
    for (const TPiece& lent : pending.Lent)
    {
        const size_t end = lent.Offset + lent.Bytes.size();
        for (size_t unit = lent.Offset / Unit; unit * Unit < end;)
        {
            if (unit < trial.Arrived.size() && trial.Arrived[unit])
            {
                ++unit;
                continue;
            }
            const size_t first = unit;
            while (unit * Unit < end && !(unit < trial.Arrived.size() && trial.Arrived[unit]))
                ++unit;
            const size_t from = first * Unit;
            const size_t to = std::min(unit * Unit, end);
            const TIpFragment again = FragmentOf(pending, from, lent.More || to < end,
                                                 Intp::TBytes(lent.Bytes).subspan(from - lent.Offset, to - from));
            if (Fits(trial, again))
                Fill(trial, again, TDoubt::Repeat);
        }
    }
    if (!IsComplete(trial) || trial.Port != TPort::Wanted || trial.EchoUnits > 0)
        return std::nullopt;
    if (!Sound(trial))
    {
        pending.LentTried = missing;
        return std::nullopt;
    }
    trial.Last = pending.Last;
    trial.Run = pending.Run;
    const bool counted = Counts(pending);
    trial.Lent = {};
    pending = std::move(trial);
    m_Waiting = m_Waiting - counted + Counts(pending);
    const TIpFragment last = FragmentOf(pending, pending.Last.Offset, pending.Last.More,
                                        Intp::TBytes(pending.Data).subspan(pending.Last.Offset, pending.Last.Size));
    return Complete(entry, last, now);
}

std::optional<TUdpFrame> TReassembler::Complete(TEntry entry, const TIpFragment& fragment, TTime now)
{
    TPending& pending = *entry;
    const TKey key = pending.Key;
    if (pending.Port != TPort::Wanted)
    {
        Forget(entry);
        return std::nullopt;
    }
    const bool sound = Sound(pending);
    const bool holds = sound && (pending.EchoUnits == 0 || UdpChecksumSent(pending.Data));
    if (!holds && pending.DoubtfulUnits > 0)
    {
        // What is in doubt stood in for fragments of this one that are still to come: without a checksum the echoes,
        // and where the checksum or the length fails what lies outside the fragments that came last one after another,
        // or all of it if nothing does.
        if (sound)
            DropDoubtful(pending, TDoubt::Echo);
        else
        {
            std::vector<TPiece> lent = UdpChecksumSent(pending.Data) ? Lend(pending) : std::vector<TPiece>{};
            if (DropDoubtful(pending, TDoubt::Repeat, true) == 0)
                DropDoubtful(pending);
            pending.Lent = std::move(lent);
            pending.LentTried = SIZE_MAX;
        }
        Settle(pending);
        return std::nullopt;
    }
    if (!holds)
    {
        // Its fragments came from more than one datagram, or one was spoilt on the way. The fragments that came last
        // one right after another, up to the one that completed it, may begin the next, and are kept in doubt: they are
        // told with this one, and give way to what disagrees with them. All of it came so, it is only the last.
        std::optional<TPending> run =
            pending.RunEnd - pending.RunBegin < pending.Data.size() ? RunOf(pending, TDoubt::Echo) : std::nullopt;
        LetGo(entry);
        if (run)
        {
            const TEntry next = Begin(key, fragment, now);
            *next = std::move(*run);
            next->Deadline = now + m_Limits.Time;
            m_Waiting += Counts(*next);
            Settle(*next);
        }
        else if (fragment.Offset > 0 || fragment.More)
        {
            TPending& next = *Begin(key, fragment, now);
            Fill(next, fragment, TDoubt::Echo);
            Settle(next);
        }
        return std::nullopt;
    }
    const TEndpoint source = pending.Source;
    const TEndpoint destination = pending.Destination;
    const TLast last = pending.Last;
    const TRun run = pending.Run;
    if (!HasOwn(pending) && (pending.EchoUnits > 0 || UdpChecksumSent(pending.Data)))
    {
        // An echo and repeats, or repeats alone: the datagram before again, as far as anything shows. But the repeats
        // may be the next one's, come after the echo, so they wait for its own fragments in doubt.
        std::vector<uint8_t> datagram = pending.Data;
        DropDoubtful(pending, TDoubt::Echo);
        pending.Shadow = true;
        pending.WentOn = {};
        pending.Lent = {};
        Settle(pending);
        // The order in which they came need not be the sender's.
        const auto before = m_DoneByKey.find(key);
        const TRun order = before != m_DoneByKey.end() ? before->second->Run : run;
        return ParseDatagram(source, destination, Remember(key, std::move(datagram), last, order, now));
    }
    std::vector<uint8_t> datagram = std::move(pending.Data);
    Forget(entry);
    return ParseDatagram(source, destination, Remember(key, std::move(datagram), last, run, now));
}

void TReassembler::SetEchoAside(TPending& pending)
{
    // An echo is one fragment.
    size_t first = pending.Doubt.size();
    size_t last = 0;
    for (size_t unit = 0; unit < pending.Doubt.size(); ++unit)
        if (pending.Arrived[unit] && pending.Doubt[unit] == TDoubt::Echo)
        {
            first = std::min(first, unit);
            last = unit;
        }
    if (first > last || last - first + 1 != pending.EchoUnits || pending.Port == TPort::Other)
        return;
    const size_t from = first * Unit;
    const size_t to = std::min((last + 1) * Unit, pending.Data.size());
    pending.AsideOffset = from;
    pending.AsideMore = !(pending.Size && *pending.Size == to && pending.SizeDoubt == TDoubt::Echo);
    pending.Aside.assign(pending.Data.begin() + from, pending.Data.begin() + to);
}

std::optional<TUdpFrame> TReassembler::CompleteWithAside(TEntry entry, TTime now)
{
    TPending& pending = *entry;
    if (pending.Aside.empty())
        return std::nullopt;
    const TIpFragment aside = FragmentOf(pending, pending.AsideOffset, pending.AsideMore, pending.Aside);
    if (!Fits(pending, aside))
        return std::nullopt;
    // Only where it would come out, which forgets the datagram.
    TPending trial = pending;
    Fill(trial, aside, TDoubt::Repeat);
    if (!IsComplete(trial) || trial.Port != TPort::Wanted || trial.EchoUnits > 0 || !Sound(trial))
        return std::nullopt;
    const bool counted = Counts(pending);
    trial.Aside = {};
    pending = std::move(trial);
    m_Waiting = m_Waiting - counted + Counts(pending);
    return Complete(entry, aside, now);
}

bool TReassembler::Continues(const TPending& pending, const TIpFragment& fragment) const
{
    if (pending.ArrivedUnits == 0)
        return false;
    // In the order in which the sender sent the datagram before, where that is known.
    const auto done = m_DoneByKey.find(pending.Key);
    const TRun order = done == m_DoneByKey.end() ? TRun::None : done->second->Run;
    const TLast& last = pending.Last;
    const bool forward = fragment.Offset == last.Offset + last.Size;
    const bool backward = fragment.Offset + fragment.Data.size() == last.Offset;
    return order == TRun::Forward ? forward : order == TRun::Backward ? backward : forward || backward;
}

std::optional<TReassembler::TPending> TReassembler::RunOf(const TPending& pending, TDoubt least)
{
    if (pending.Port == TPort::Other || pending.RunEnd <= pending.RunBegin || pending.RunEnd > pending.Data.size())
        return std::nullopt;
    TDoubt doubt = least;
    for (size_t unit = pending.RunBegin / Unit; unit < (pending.RunEnd + Unit - 1) / Unit; ++unit)
    {
        if (!pending.Arrived[unit])
            return std::nullopt;
        doubt = std::max(doubt, pending.Doubt[unit]);
    }
    const TIpFragment run =
        FragmentOf(pending, pending.RunBegin, !(pending.Size && *pending.Size == pending.RunEnd),
                   Intp::TBytes(pending.Data).subspan(pending.RunBegin, pending.RunEnd - pending.RunBegin));
    TPending kept{.Key = pending.Key, .Source = pending.Source, .Destination = pending.Destination};
    Fill(kept, run, doubt);
    kept.Last = pending.Last;
    return kept;
}

TIpFragment TReassembler::FragmentOf(const TPending& pending, size_t offset, bool more, Intp::TBytes data)
{
    return {.Source = pending.Source,
            .Destination = pending.Destination,
            .Identification = pending.Key.Identification,
            .Protocol = pending.Key.Protocol,
            .Offset = offset,
            .More = more,
            .Data = data};
}

void TReassembler::BeginRun(TPending& pending, const TIpFragment& fragment)
{
    pending.RunBegin = fragment.Offset;
    pending.RunEnd = fragment.Offset + fragment.Data.size();
    pending.RunOrder = fragment.Offset == 0 ? TRun::Forward : !fragment.More ? TRun::Backward : TRun::None;
}

bool TReassembler::InOrder(const TPending& pending, const TIpFragment& fragment) const
{
    const auto done = m_DoneByKey.find(pending.Key);
    if (done == m_DoneByKey.end() || done->second->Run != pending.RunOrder)
        return false;
    const size_t end = fragment.Offset + fragment.Data.size();
    return pending.RunOrder == TRun::Forward    ? fragment.Offset == pending.RunEnd
           : pending.RunOrder == TRun::Backward ? end == pending.RunBegin
                                                : false;
}

bool TReassembler::GoesOn(const TPending& pending, const TIpFragment& fragment) const
{
    return InOrder(pending, fragment) && Fits(pending, fragment);
}

bool TReassembler::EndsRun(const TPending& pending, const TIpFragment& fragment)
{
    const size_t end = fragment.Offset + fragment.Data.size();
    const size_t size = pending.Size ? *pending.Size : fragment.More ? 0 : end;
    if (!InOrder(pending, fragment) || std::min(pending.RunBegin, fragment.Offset) != 0 ||
        std::max(pending.RunEnd, end) != size)
        return false;
    std::optional<TPending> run = RunOf(pending);
    if (!run || !Fits(*run, fragment))
        return false;
    Fill(*run, fragment, TDoubt::None);
    return IsComplete(*run) && run->Port == TPort::Wanted && Sound(*run);
}

void TReassembler::TakeBack(TPending& pending, const std::vector<TPiece>& pieces)
{
    for (const TPiece& piece : pieces)
        if (const TIpFragment again = FragmentOf(pending, piece.Offset, piece.More, piece.Bytes); Fits(pending, again))
            Fill(pending, again, TDoubt::Repeat);
}

bool TReassembler::IsComplete(const TPending& pending) const
{
    return pending.Size && pending.ArrivedUnits == (*pending.Size + Unit - 1) / Unit;
}

bool TReassembler::Sound(const TPending& pending) const
{
    // The checksum sees nothing beyond the UDP length.
    const auto parsed = ParseDatagram(pending.Source, pending.Destination, pending.Data);
    return parsed && UdpHeaderSize + parsed->Payload.size() == pending.Data.size() &&
           UdpChecksumHolds(pending.Source.Ip, pending.Destination.Ip, pending.Data);
}

bool TReassembler::Fits(const TPending& pending, const TIpFragment& fragment) const
{
    if (!Agrees(pending, fragment))
        return false;
    if (pending.Port == TPort::Other)
        return true;
    // The first fragment's UDP length says where the datagram ends, as the last fragment does.
    const size_t end = fragment.Offset + fragment.Data.size();
    if (pending.Port == TPort::Wanted)
    {
        const size_t length = pending.Data[4] << 8 | pending.Data[5];
        if (fragment.More ? end >= length : end != length)
            return false;
    }
    if (fragment.Offset == 0 && fragment.Data.size() >= UdpHeaderSize &&
        (fragment.Data[2] << 8 | fragment.Data[3]) == m_Port)
    {
        const size_t length = fragment.Data[4] << 8 | fragment.Data[5];
        if ((pending.Size && *pending.Size != length) || pending.Reach > length)
            return false;
    }
    return true;
}

bool TReassembler::Agrees(const TPending& pending, const TIpFragment& fragment) const
{
    const size_t end = fragment.Offset + fragment.Data.size();
    if (fragment.More ? pending.Size && end > *pending.Size
                      : (pending.Size && *pending.Size != end) || pending.Reach > end)
        return false;
    // The bytes of a datagram to another port are not kept.
    if (pending.Port == TPort::Other)
        return true;
    const size_t units = std::min((end + Unit - 1) / Unit, pending.Arrived.size());
    for (size_t unit = fragment.Offset / Unit; unit < units;)
    {
        while (unit < units && !pending.Arrived[unit])
            ++unit;
        const size_t first = unit;
        while (unit < units && pending.Arrived[unit])
            ++unit;
        const size_t from = first * Unit;
        const size_t to = std::min({unit * Unit, end, pending.Data.size()});
        if (to > from &&
            std::memcmp(pending.Data.data() + from, fragment.Data.data() + (from - fragment.Offset), to - from) != 0)
            return false;
    }
    return true;
}

bool TReassembler::Fill(TPending& pending, const TIpFragment& fragment, TDoubt doubt)
{
    const size_t end = fragment.Offset + fragment.Data.size();
    const TLast& last = pending.Last;
    const bool again = pending.ArrivedUnits > 0 && fragment.Offset == last.Offset && fragment.Data.size() == last.Size;
    if (pending.ArrivedUnits == 0)
        pending.Run = fragment.Offset == 0 ? TRun::Forward : !fragment.More ? TRun::Backward : TRun::None;
    else if (!again && !(pending.Run == TRun::Forward && fragment.Offset == last.Offset + last.Size) &&
             !(pending.Run == TRun::Backward && end == last.Offset))
        pending.Run = TRun::None;
    if (pending.ArrivedUnits == 0 || !Continues(pending, fragment))
    {
        if (!again)
            BeginRun(pending, fragment);
    }
    else
    {
        if (!(pending.RunOrder == TRun::Forward && fragment.Offset == pending.RunEnd) &&
            !(pending.RunOrder == TRun::Backward && end == pending.RunBegin))
            pending.RunOrder = TRun::None;
        pending.RunBegin = std::min(pending.RunBegin, fragment.Offset);
        pending.RunEnd = std::max(pending.RunEnd, end);
    }
    pending.Last = {fragment.Offset, fragment.Data.size(), fragment.More, ++m_Arrivals};
    if (!fragment.More)
    {
        pending.SizeDoubt = pending.Size ? std::min(pending.SizeDoubt, doubt) : doubt;
        pending.Size = end;
    }
    if (fragment.Offset == 0 && pending.Port == TPort::Unknown)
    {
        const bool wanted =
            fragment.Data.size() >= UdpHeaderSize && (fragment.Data[2] << 8 | fragment.Data[3]) == m_Port;
        pending.Port = wanted ? TPort::Wanted : TPort::Other;
        if (!wanted)
            pending.Data = {};
    }

    const bool keepsData = pending.Port != TPort::Other;
    pending.Reach = std::max(pending.Reach, end);
    if (keepsData && pending.Data.size() < end)
        pending.Data.resize(end);
    const size_t units = (end + Unit - 1) / Unit;
    if (pending.Arrived.size() < units)
    {
        pending.Arrived.resize(units);
        pending.Doubt.resize(units);
    }
    const size_t before = pending.ArrivedUnits;
    // A repeated or overlapping fragment fills only what is still missing, since it agrees with what is there.
    for (size_t unit = fragment.Offset / Unit; unit < units;)
    {
        const size_t first = unit;
        for (; unit < units && !pending.Arrived[unit]; ++unit)
        {
            pending.Arrived[unit] = true;
            pending.Doubt[unit] = doubt;
        }
        pending.ArrivedUnits += unit - first;
        pending.DoubtfulUnits += doubt != TDoubt::None ? unit - first : 0;
        pending.EchoUnits += doubt == TDoubt::Echo ? unit - first : 0;
        const size_t from = first * Unit;
        if (keepsData && unit > first)
            std::memcpy(pending.Data.data() + from, fragment.Data.data() + (from - fragment.Offset),
                        std::min(unit * Unit, end) - from);
        // Bytes that a fragment agrees with are in no more doubt than it is.
        for (; unit < units && pending.Arrived[unit]; ++unit)
            if (doubt < pending.Doubt[unit])
            {
                pending.DoubtfulUnits -= doubt == TDoubt::None;
                pending.EchoUnits -= pending.Doubt[unit] == TDoubt::Echo;
                pending.Doubt[unit] = doubt;
            }
    }
    return pending.ArrivedUnits > before;
}

size_t TReassembler::DropDoubtful(TPending& pending, TDoubt from, bool keepRun)
{
    const bool counted = Counts(pending);
    const size_t before = pending.ArrivedUnits;
    const size_t runFrom = keepRun ? pending.RunBegin / Unit : 0;
    const size_t runTo = keepRun ? (pending.RunEnd + Unit - 1) / Unit : 0;
    const auto drops = [&](size_t unit) { return pending.Doubt[unit] >= from && (unit < runFrom || unit >= runTo); };
    if (drops(0))
        pending.Port = TPort::Unknown;
    size_t reach = 0;
    bool outside = false;
    for (size_t unit = 0; unit < pending.Arrived.size(); ++unit)
    {
        if (pending.Arrived[unit] && drops(unit))
        {
            pending.Arrived[unit] = false;
            --pending.ArrivedUnits;
            --pending.DoubtfulUnits;
            pending.EchoUnits -= pending.Doubt[unit] == TDoubt::Echo;
            pending.Doubt[unit] = TDoubt::None;
        }
        if (pending.Arrived[unit])
        {
            reach = (unit + 1) * Unit;
            outside = outside || unit < pending.RunBegin / Unit || unit >= (pending.RunEnd + Unit - 1) / Unit;
        }
        else if (unit >= pending.RunBegin / Unit && unit < (pending.RunEnd + Unit - 1) / Unit)
            outside = true;
    }
    // What is left came one right after another, all of them.
    if (!outside)
        pending.Run = pending.RunOrder;
    if (pending.SizeDoubt >= from && !(keepRun && pending.Size && *pending.Size == pending.RunEnd))
    {
        pending.Size.reset();
        pending.SizeDoubt = TDoubt::None;
    }
    // Every fragment but the last ends on a unit.
    pending.Reach = pending.Size ? *pending.Size : reach;
    // The bytes beyond it were those that gave way, and a shorter datagram must come to its UDP length.
    if (pending.Data.size() > pending.Reach)
        pending.Data.resize(pending.Reach);
    m_Waiting = m_Waiting - counted + Counts(pending);
    return before - pending.ArrivedUnits;
}

bool TReassembler::Repeats(const TKey& key, const TIpFragment& fragment) const
{
    const auto found = m_DoneByKey.find(key);
    if (found == m_DoneByKey.end())
        return false;
    const std::vector<uint8_t>& done = found->second->Data;
    const size_t end = fragment.Offset + fragment.Data.size();
    return end <= done.size() && (fragment.More || end == done.size()) &&
           std::memcmp(done.data() + fragment.Offset, fragment.Data.data(), fragment.Data.size()) == 0;
}

bool TReassembler::Begins(const TKey& key, const TIpFragment& fragment) const
{
    const auto found = m_DoneByKey.find(key);
    if (found == m_DoneByKey.end() || UdpChecksumSent(found->second->Data))
        return false;
    const TRun run = found->second->Run;
    return (run == TRun::Forward && fragment.Offset == 0) || (run == TRun::Backward && !fragment.More);
}

bool TReassembler::Echoes(const TKey& key, const TIpFragment& fragment) const
{
    const TLast* last = nullptr;
    const std::vector<uint8_t>* bytes = nullptr;
    if (const auto found = m_Pending.find(key); found != m_Pending.end())
    {
        last = &found->second->Last;
        bytes = &found->second->Data;
    }
    if (const auto found = m_DoneByKey.find(key);
        found != m_DoneByKey.end() && (!last || found->second->Last.Arrival > last->Arrival))
    {
        if (found->second->Run == TRun::None)
            return false;
        last = &found->second->Last;
        bytes = &found->second->Data;
    }
    return last && last->Arrival > 0 && fragment.Offset == last->Offset && fragment.Data.size() == last->Size &&
           fragment.More == last->More && bytes->size() >= last->Offset + last->Size &&
           std::memcmp(bytes->data() + last->Offset, fragment.Data.data(), last->Size) == 0;
}

Intp::TBytes TReassembler::Remember(const TKey& key, std::vector<uint8_t> datagram, const TLast& last, TRun run,
                                    TTime now)
{
    if (const auto found = m_DoneByKey.find(key); found != m_DoneByKey.end())
        ForgetDone(found->second);
    m_DoneBytes += EntryOverhead + datagram.capacity();
    const auto done = m_Done.insert(
        m_Done.end(),
        {.Key = key, .Deadline = now + m_Limits.Time, .Data = std::move(datagram), .Last = last, .Run = run});
    m_DoneByKey.emplace(key, done);
    // The newest stays, since what was put together is read from it.
    while (m_DoneBytes > m_Limits.Bytes && m_Done.size() > 1)
        ForgetDone(m_Done.begin());
    return done->Data;
}

void TReassembler::Settle(TPending& pending)
{
    size_t charge = EntryOverhead + pending.Data.capacity() + pending.Arrived.capacity() + pending.Doubt.capacity() +
                    pending.Aside.capacity();
    for (const std::vector<TPiece>* pieces : {&pending.WentOn, &pending.Lent})
        for (const TPiece& piece : *pieces)
            charge += sizeof piece + piece.Bytes.capacity();
    m_Held = m_Held - pending.Charge + charge;
    pending.Charge = charge;
    while (m_Held > m_Limits.Bytes)
        LetGo(m_Order.begin());
}

void TReassembler::Expire(TTime now)
{
    while (!m_Order.empty() && m_Order.front().Deadline <= now)
        LetGo(m_Order.begin());
    while (!m_Done.empty() && m_Done.front().Deadline <= now)
        ForgetDone(m_Done.begin());
}

std::optional<TReassembler::TTime> TReassembler::NextDeadline() const
{
    return m_Order.empty() ? std::nullopt : std::optional(m_Order.front().Deadline);
}

void TReassembler::LetGo(TEntry entry)
{
    m_LetGo += Counts(*entry);
    Forget(entry);
}

void TReassembler::Forget(TEntry entry)
{
    m_Waiting -= Counts(*entry);
    m_Held -= entry->Charge;
    m_Pending.erase(entry->Key);
    m_Order.erase(entry);
}

void TReassembler::ForgetDone(std::list<TDone>::iterator done)
{
    m_DoneBytes -= EntryOverhead + done->Data.capacity();
    m_DoneByKey.erase(done->Key);
    m_Done.erase(done);
}
