// A random trial of the reassembler: senders of every kind send runs of long syslog messages over channels that lose,
// repeat and reorder fragments, and what comes out is held against what was sent.
#include "lab/Frame.h"
#include "transport/Reassembly.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <string_view>

namespace
{

constexpr uint16_t SyslogPort = 514;
const Lab::TEndpoint Station{{2, 0, 0, 0, 0, 1}, Lab::Ip(192, 168, 1, 10), SyslogPort};
const Lab::TEndpoint Device{{2, 0, 0, 0, 1, 1}, Lab::Ip(192, 168, 1, 20), SyslogPort};
constexpr size_t FragmentSize = 1480;
constexpr size_t MessagesInARun = 60;
// Of one to five fragments.
constexpr size_t ShortestText = FragmentSize - 8 + 1;
constexpr size_t LongestText = 5 * FragmentSize - 8;

// What tells a sender's datagrams apart besides their bytes.
struct TSenderKind
{
    const char* Name;
    bool Checksum;
    bool OneIdentification;
};
const TSenderKind SenderKinds[] = {
    {"checksum, own ids", true, false},
    {"checksum, one id", true, true},
    {"no checksum, own ids", false, false},
    {"no checksum, one id", false, true},
};

enum class TChannel
{
    Clean,
    // A fragment comes again right after itself.
    RepeatsAtOnce,
    // A fragment comes again a few fragments later.
    LateRepeats,
    // All the fragments of a datagram come again, in the order they came.
    DatagramTwice,
    Drops,
    // Each message's own fragments come in any order.
    Shuffled,
    // The last fragment of a message and the first of the next change places.
    Swaps,
};
constexpr TChannel Channels[] = {TChannel::Clean,         TChannel::RepeatsAtOnce, TChannel::LateRepeats,
                                 TChannel::DatagramTwice, TChannel::Drops,         TChannel::Shuffled,
                                 TChannel::Swaps};

const char* NameOf(TChannel channel)
{
    constexpr const char* names[] = {"clean", "repeats at once", "late repeats", "a datagram twice",
                                     "drops", "shuffled",        "swaps"};
    return names[static_cast<int>(channel)];
}

struct TMessage
{
    std::vector<uint8_t> Text;
    // The UDP datagram, header and all.
    std::vector<uint8_t> Datagram;
    uint16_t Identification = 0;
    // Of the size of the one before, with a fragment that holds what that one held there.
    bool AlikeBefore = false;
};

struct TPiece
{
    uint32_t Message = 0;
    uint32_t Index = 0;
};

size_t FragmentsOf(const TMessage& message)
{
    return (message.Datagram.size() + FragmentSize - 1) / FragmentSize;
}

TIpFragment FragmentOf(const TMessage& message, uint32_t index)
{
    const size_t offset = index * FragmentSize;
    const size_t size = std::min(FragmentSize, message.Datagram.size() - offset);
    return {.Source = {{}, Device.Ip},
            .Destination = {{}, Station.Ip},
            .Identification = message.Identification,
            .Protocol = Lab::ProtocolUdp,
            .Offset = offset,
            .More = offset + size < message.Datagram.size(),
            .Data = Intp::TBytes(message.Datagram).subspan(offset, size)};
}

bool SameFragment(const TMessage& a, const TMessage& b, uint32_t index)
{
    const TIpFragment x = FragmentOf(a, index);
    const TIpFragment y = FragmentOf(b, index);
    return x.More == y.More && std::ranges::equal(x.Data, y.Data);
}

// The UDP datagram of a text, as a sender with or without checksums sends it.
std::vector<uint8_t> Datagram(const std::vector<uint8_t>& text, bool checksum)
{
    const size_t length = 8 + text.size();
    std::vector<uint8_t> datagram{uint8_t(Device.Port >> 8),
                                  uint8_t(Device.Port),
                                  uint8_t(Station.Port >> 8),
                                  uint8_t(Station.Port),
                                  uint8_t(length >> 8),
                                  uint8_t(length),
                                  0,
                                  0};
    datagram.insert(datagram.end(), text.begin(), text.end());
    if (!checksum)
        return datagram;
    // Over the pseudo-header and the datagram, in words of sixteen bits.
    uint64_t sum = (Device.Ip >> 16) + (Device.Ip & 0xFFFF) + (Station.Ip >> 16) + (Station.Ip & 0xFFFF) +
                   Lab::ProtocolUdp + length;
    const uint8_t* bytes = datagram.data();
    for (size_t at = 0; at + 1 < length; at += 2)
        sum += bytes[at] << 8 | bytes[at + 1];
    if (length % 2)
        sum += bytes[length - 1] << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    const uint16_t value = uint16_t(~sum) ? uint16_t(~sum) : 0xFFFF;
    datagram[6] = uint8_t(value >> 8);
    datagram[7] = uint8_t(value);
    return datagram;
}

// One run of a sender: its messages, and the fragments as the channel delivers them.
struct TRun
{
    std::vector<TMessage> Messages;
    std::vector<TPiece> Delivered;
    // The messages that a fault touched.
    std::vector<bool> Hit;
    bool OneSize = false;
};

// Random printable bytes to take texts from, so that a run costs little to make.
const std::vector<uint8_t>& Pool()
{
    static const std::vector<uint8_t> pool = [] {
        std::mt19937 random(1);
        std::vector<uint8_t> bytes(1 << 20);
        for (uint8_t& byte : bytes)
            byte = uint8_t(' ' + random() % 95);
        return bytes;
    }();
    return pool;
}

TRun MakeRun(const TSenderKind& kind, TChannel channel, uint64_t seed)
{
    std::mt19937_64 random(seed);
    const auto chance = [&](double p) { return std::uniform_real_distribution<>()(random) < p; };
    const auto between = [&](size_t least, size_t most) {
        return std::uniform_int_distribution<size_t>(least, most)(random);
    };
    TRun run;
    run.OneSize = chance(0.5);
    // Without messages sent twice or alike.
    const bool plain = chance(0.25);
    const bool lastFirst = chance(0.5);
    const size_t oneSize = between(ShortestText, LongestText);
    const uint16_t firstIdentification = uint16_t(random());

    for (size_t number = 0; number < MessagesInARun; ++number)
    {
        TMessage& message = run.Messages.emplace_back();
        const TMessage* before = number > 0 ? &run.Messages[number - 1] : nullptr;
        if (before && !plain && chance(0.1))
            message.Text = before->Text;
        else
        {
            const size_t size = run.OneSize ? oneSize : between(ShortestText, LongestText);
            const size_t from = between(0, Pool().size() - size);
            message.Text.assign(Pool().begin() + from, Pool().begin() + from + size);
            // A long start or end in common, as messages of one kind have.
            const size_t common = before ? std::min(size, before->Text.size()) : 0;
            if (before && !plain && chance(0.3))
                std::copy_n(before->Text.begin(), between(common / 2, common), message.Text.begin());
            if (before && !plain && chance(0.3))
            {
                const size_t tail = between(common / 2, common);
                std::copy(before->Text.end() - tail, before->Text.end(), message.Text.end() - tail);
            }
        }
        message.Datagram = Datagram(message.Text, kind.Checksum);
        message.Identification = kind.OneIdentification ? 0 : uint16_t(firstIdentification + number);
        if (before && before->Datagram.size() == message.Datagram.size())
            for (uint32_t index = 0; index < FragmentsOf(message); ++index)
                message.AlikeBefore = message.AlikeBefore || SameFragment(*before, message, index);
    }

    // Each message's fragments as the sender sends them, then as the channel passes them on.
    std::vector<std::vector<TPiece>> sent(MessagesInARun);
    run.Hit.assign(MessagesInARun, false);
    for (uint32_t number = 0; number < MessagesInARun; ++number)
    {
        const uint32_t count = uint32_t(FragmentsOf(run.Messages[number]));
        for (uint32_t index = 0; index < count; ++index)
            sent[number].push_back({number, lastFirst ? count - 1 - index : index});
        if (channel == TChannel::Shuffled)
            std::ranges::shuffle(sent[number], random);
        if (channel == TChannel::DatagramTwice && chance(0.1))
            sent[number].insert(sent[number].end(), sent[number].begin(), sent[number].begin() + count);
        if (channel == TChannel::Swaps && number > 0 && chance(0.1))
        {
            std::swap(sent[number - 1].back(), sent[number].front());
            run.Hit[number - 1] = run.Hit[number] = true;
        }
    }
    std::vector<TPiece> stream;
    for (const std::vector<TPiece>& pieces : sent)
        stream.insert(stream.end(), pieces.begin(), pieces.end());

    // Late repeats wait here for their place.
    std::multimap<size_t, TPiece> later;
    for (size_t position = 0; position < stream.size(); ++position)
    {
        const TPiece piece = stream[position];
        for (auto due = later.begin(); due != later.end() && due->first == position; due = later.erase(due))
        {
            run.Hit[due->second.Message] = run.Hit[piece.Message] = true;
            if (!run.Delivered.empty())
                run.Hit[run.Delivered.back().Message] = true;
            run.Delivered.push_back(due->second);
        }
        if (channel == TChannel::Drops && chance(0.03))
        {
            run.Hit[piece.Message] = true;
            continue;
        }
        run.Delivered.push_back(piece);
        if (channel == TChannel::RepeatsAtOnce && chance(0.1))
            run.Delivered.push_back(piece);
        if (channel == TChannel::LateRepeats && chance(0.05))
            later.emplace(position + between(2, 8), piece);
    }
    for (const auto& [position, piece] : later)
    {
        run.Hit[piece.Message] = run.Hit[run.Delivered.back().Message] = true;
        run.Delivered.push_back(piece);
    }
    return run;
}

struct TTally
{
    uint64_t Messages = 0;
    uint64_t Whole = 0;
    // Of the messages whose every fragment came.
    uint64_t Complete = 0;
    uint64_t WholeOfComplete = 0;
    // Of the messages of one size that share a fragment with the one before.
    uint64_t Alike = 0;
    uint64_t WholeOfAlike = 0;
    // Of the runs without such messages.
    uint64_t NotWholeInRunsWithoutAlike = 0;
    uint64_t NeverSent = 0;
    uint64_t MostNeverSentInARun = 0;
    // Outputs beyond as many times as their text was sent.
    uint64_t Duplicates = 0;
    // Messages not whole of which some fragment came.
    uint64_t Lost = 0;
    uint64_t Told = 0;
    // Runs in which the reassembler told another count of lost messages than were lost.
    uint64_t RunsToldWrong = 0;
    // Messages not whole that no fault touched, nor one on the message before.
    uint64_t Spread = 0;
};

void Play(const TRun& run, TTally& tally)
{
    TReassembler reassembler(SyslogPort);
    const TReassembler::TTime start{};
    std::map<std::string_view, std::deque<size_t>> unmatched;
    for (size_t number = 0; number < run.Messages.size(); ++number)
    {
        const std::vector<uint8_t>& text = run.Messages[number].Text;
        unmatched[std::string_view(reinterpret_cast<const char*>(text.data()), text.size())].push_back(number);
    }
    std::vector<std::vector<bool>> arrived(run.Messages.size());
    for (size_t number = 0; number < run.Messages.size(); ++number)
        arrived[number].assign(FragmentsOf(run.Messages[number]), false);
    for (const TPiece& piece : run.Delivered)
        arrived[piece.Message][piece.Index] = true;
    std::vector<bool> complete(run.Messages.size());
    for (size_t number = 0; number < run.Messages.size(); ++number)
        complete[number] = std::ranges::all_of(arrived[number], std::identity());

    std::vector<bool> whole(run.Messages.size());
    uint64_t neverSent = 0;
    for (size_t position = 0; position < run.Delivered.size(); ++position)
    {
        const TPiece piece = run.Delivered[position];
        const auto out = reassembler.Add(FragmentOf(run.Messages[piece.Message], piece.Index),
                                         start + std::chrono::microseconds(position));
        if (!out)
            continue;
        const auto found =
            unmatched.find(std::string_view(reinterpret_cast<const char*>(out->Payload.data()), out->Payload.size()));
        if (found == unmatched.end())
            ++neverSent;
        else if (!found->second.empty())
        {
            // Messages sent twice cannot be told apart: this is the one whose loss no fault would excuse, else one
            // whose every fragment came.
            const auto excused = [&](size_t number) { return run.Hit[number] || (number > 0 && run.Hit[number - 1]); };
            auto one = std::ranges::find_if(found->second, [&](size_t number) { return !excused(number); });
            if (one == found->second.end())
                one = std::ranges::find_if(found->second, [&](size_t number) { return complete[number]; });
            if (one == found->second.end())
                one = found->second.begin();
            whole[*one] = true;
            found->second.erase(one);
        }
        else
            ++tally.Duplicates;
    }
    reassembler.Expire(start + std::chrono::hours(1));
    const uint64_t told = reassembler.TakeLetGo();

    const bool anyAlike = std::ranges::any_of(run.Messages, &TMessage::AlikeBefore);
    uint64_t lost = 0;
    for (size_t number = 0; number < run.Messages.size(); ++number)
    {
        const TMessage& message = run.Messages[number];
        const bool some = std::ranges::any_of(arrived[number], std::identity());
        ++tally.Messages;
        tally.Whole += whole[number];
        tally.Complete += complete[number];
        tally.WholeOfComplete += complete[number] && whole[number];
        tally.Alike += message.AlikeBefore;
        tally.WholeOfAlike += message.AlikeBefore && whole[number];
        tally.NotWholeInRunsWithoutAlike += !anyAlike && !whole[number];
        lost += some && !whole[number];
        tally.Spread += !whole[number] && !run.Hit[number] && !(number > 0 && run.Hit[number - 1]);
    }
    tally.NeverSent += neverSent;
    tally.MostNeverSentInARun = std::max(tally.MostNeverSentInARun, neverSent);
    tally.Lost += lost;
    tally.Told += told;
    tally.RunsToldWrong += told != lost;
}

double Share(uint64_t part, uint64_t whole)
{
    return whole ? double(part) / double(whole) : 1.0;
}

constexpr const char* RunsVariable = "TREVALON_REASSEMBLY_TRIAL_RUNS";
constexpr size_t RunsByDefault = 25;
// Enough for the share asked of shuffled messages alike to the one before from a sender without either to hold steady.
constexpr size_t AlikeRunsByDefault = 200;

size_t Runs(const TSenderKind& kind, TChannel channel)
{
    if (const char* runs = std::getenv(RunsVariable))
        return std::strtoul(runs, nullptr, 10);
    return !kind.Checksum && kind.OneIdentification && channel == TChannel::Shuffled ? AlikeRunsByDefault
                                                                                     : RunsByDefault;
}

// What the rule before this one put out of the same runs, with a checksum and one identification, and never sent under
// drops from a sender without either and messages of random sizes: the whole messages and those never sent.
struct TBefore
{
    size_t Kind;
    TChannel Channel;
    bool OneSize;
    uint64_t Whole;
    uint64_t NeverSent;
};
constexpr TBefore Before[] = {
    {1, TChannel::Clean, false, 660, 0},          {1, TChannel::Clean, true, 840, 0},
    {1, TChannel::RepeatsAtOnce, false, 1072, 0}, {1, TChannel::RepeatsAtOnce, true, 408, 0},
    {1, TChannel::LateRepeats, false, 805, 0},    {1, TChannel::LateRepeats, true, 469, 0},
    {1, TChannel::DatagramTwice, false, 840, 0},  {1, TChannel::DatagramTwice, true, 660, 0},
    {1, TChannel::Drops, false, 787, 0},          {1, TChannel::Drops, true, 541, 0},
    {1, TChannel::Shuffled, false, 660, 0},       {1, TChannel::Shuffled, true, 840, 0},
    {1, TChannel::Swaps, false, 647, 0},          {1, TChannel::Swaps, true, 467, 0},
    {3, TChannel::Drops, false, 547, 0},
};

// What must hold of each tally of runs of one size, or of random sizes.
void Check(size_t kindIndex, TChannel channel, bool oneSize, const TTally& tally)
{
    const TSenderKind& kind = SenderKinds[kindIndex];
    const auto name = testing::Message() << kind.Name << ", " << NameOf(channel) << (oneSize ? ", one size" : "");
    // Either tells datagrams apart, so that nothing mixes; but a checksum of sixteen bits lets about one mixed datagram
    // in 65,536 through.
    if (!kind.OneIdentification)
    {
        EXPECT_EQ(tally.NeverSent, 0u) << name;
        EXPECT_EQ(tally.RunsToldWrong, 0u) << name;
    }
    if (kind.Checksum && kind.OneIdentification)
        EXPECT_LE(tally.NeverSent, tally.Messages / 50'000) << name;

    // Nothing lost on its way: every message comes out, whatever it shares with the one before, and none is told.
    if (channel == TChannel::Clean || channel == TChannel::DatagramTwice || channel == TChannel::RepeatsAtOnce)
    {
        EXPECT_EQ(tally.Whole, tally.Messages) << name;
        EXPECT_EQ(tally.Told, 0u) << name;
    }
    // From a sender without either, a message's fragment that is the one before's looks like a repeat of it when it
    // comes in another order.
    if (channel == TChannel::Shuffled)
    {
        EXPECT_EQ(tally.NotWholeInRunsWithoutAlike, 0u) << name;
        if (kind.Checksum || !kind.OneIdentification)
        {
            EXPECT_EQ(tally.Whole, tally.Messages) << name;
            EXPECT_EQ(tally.Told, 0u) << name;
        }
        else
            EXPECT_GE(Share(tally.Whole, tally.Messages), oneSize ? 0.96 : 0.98) << name;
    }

    // Under faults, a sender without either and messages of random sizes: what a fault costs stays near it.
    if (!kind.Checksum && kind.OneIdentification && !oneSize &&
        (channel == TChannel::LateRepeats || channel == TChannel::Drops || channel == TChannel::Swaps))
    {
        EXPECT_LE(tally.MostNeverSentInARun, 3u) << name;
        if (channel != TChannel::Swaps)
            EXPECT_GE(Share(tally.WholeOfComplete, tally.Complete), channel == TChannel::Drops ? 0.95 : 0.90) << name;
        EXPECT_EQ(tally.Spread, 0u) << name;
    }

    // No worse than before.
    if (!std::getenv(RunsVariable))
        for (const TBefore& before : Before)
            if (before.Kind == kindIndex && before.Channel == channel && before.OneSize == oneSize)
            {
                EXPECT_GE(tally.Whole, before.Whole) << name;
                if (!kind.Checksum)
                    EXPECT_LE(tally.NeverSent, before.NeverSent) << name;
            }
}

} // namespace

TEST(ReassemblyTrial, EveryKindOfSenderOnEveryChannel)
{
    for (size_t kindIndex = 0; kindIndex < std::size(SenderKinds); ++kindIndex)
        for (const TChannel channel : Channels)
        {
            const TSenderKind& kind = SenderKinds[kindIndex];
            // Apart for runs of one size and runs of random sizes.
            TTally tallies[2];
            for (size_t number = 0; number < Runs(kind, channel); ++number)
            {
                const TRun run = MakeRun(kind, channel, kindIndex << 40 | uint64_t(channel) << 32 | number);
                Play(run, tallies[run.OneSize]);
            }
            for (const bool oneSize : {false, true})
            {
                const TTally& tally = tallies[oneSize];
                std::printf(
                    "%-20s %-16s %-4s whole %6.2f %%, of complete %6.2f %%; never sent %lu (at most %lu a "
                    "run); duplicates %lu; lost %lu, told %lu, runs told wrong %lu; spread %lu; of alike %.2f %%\n",
                    kind.Name, NameOf(channel), oneSize ? "one" : "any", 100 * Share(tally.Whole, tally.Messages),
                    100 * Share(tally.WholeOfComplete, tally.Complete), tally.NeverSent, tally.MostNeverSentInARun,
                    tally.Duplicates, tally.Lost, tally.Told, tally.RunsToldWrong, tally.Spread,
                    100 * Share(tally.WholeOfAlike, tally.Alike));
                Check(kindIndex, channel, oneSize, tally);
            }
        }
}
