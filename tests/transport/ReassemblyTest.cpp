#include "transport/Reassembly.h"
#include "lab/Frame.h"
#include "support/PeakMemory.h"

#include <gmock/gmock.h>

#include <random>

using namespace std::chrono_literals;

namespace
{

constexpr uint16_t SyslogPort = 514;
const Lab::TEndpoint Station{{2, 0, 0, 0, 0, 1}, Lab::Ip(192, 168, 1, 10), SyslogPort};
const TReassembler::TTime Start{};

Lab::TEndpoint Sender(uint32_t number = 0)
{
    return {{2, 0, 0, 0, 1, 1}, Lab::Ip(192, 168, 1, 20) + number, SyslogPort};
}

std::vector<uint8_t> Text(size_t size)
{
    std::vector<uint8_t> text(size);
    for (size_t i = 0; i < size; ++i)
        text[i] = uint8_t('!' + i * 7 % 90);
    return text;
}

// The frames of a syslog datagram as the lab's IP cuts it.
std::vector<Lab::TBytes> Fragments(const std::vector<uint8_t>& text, uint16_t identification,
                                   const Lab::TEndpoint& from = Sender(), uint16_t port = SyslogPort)
{
    return Lab::BuildFragments({.From = from, .To = {Station.Mac, Station.Ip, port}, .Payload = text}, identification);
}

// Each datagram that comes out.
std::vector<std::vector<uint8_t>> Feed(TReassembler& reassembler, const std::vector<Lab::TBytes>& frames,
                                       TReassembler::TTime now = Start)
{
    std::vector<std::vector<uint8_t>> datagrams;
    for (const Lab::TBytes& frame : frames)
    {
        const auto fragment = ParseFragment(frame);
        EXPECT_TRUE(fragment);
        if (!fragment)
            continue;
        if (const auto datagram = reassembler.Add(*fragment, now))
        {
            EXPECT_EQ(datagram->Destination.Port, SyslogPort);
            datagrams.emplace_back(datagram->Payload.begin(), datagram->Payload.end());
        }
    }
    return datagrams;
}

// The UDP datagram itself, header and all, which the fragments share out.
std::vector<uint8_t> Datagram(const std::vector<uint8_t>& text)
{
    const Lab::TBytes frame = Lab::BuildFrame({.From = Sender(), .To = Station, .Payload = text});
    return {frame.begin() + 34, frame.end()};
}

TIpFragment Piece(const std::vector<uint8_t>& datagram, size_t offset, size_t size, bool more)
{
    return {.Source = {{}, Sender().Ip},
            .Destination = {{}, Station.Ip},
            .Identification = 7,
            .Protocol = 17,
            .Offset = offset,
            .More = more,
            .Data = Intp::TBytes(datagram).subspan(offset, size)};
}

// The frames of datagrams whose sender leaves the UDP checksum out, under one identification or one each. The first
// `sentTwice` send every fragment twice in a row.
std::vector<Lab::TBytes> WithoutChecksums(const std::vector<std::vector<uint8_t>>& texts, bool sameIdentification,
                                          bool reversed, size_t sentTwice)
{
    std::vector<Lab::TBytes> frames;
    for (size_t index = 0; index < texts.size(); ++index)
    {
        std::vector<Lab::TBytes> fragments = Fragments(texts[index], sameIdentification ? 0 : uint16_t(index + 1));
        // A first, a middle and a last one at least.
        EXPECT_GE(fragments.size(), 3u);
        // Where the first fragment carries the UDP header's checksum, which the IP header's does not cover.
        fragments[0][14 + 20 + 6] = fragments[0][14 + 20 + 7] = 0;
        if (reversed)
            std::ranges::reverse(fragments);
        for (const Lab::TBytes& fragment : fragments)
            frames.insert(frames.end(), index < sentTwice ? 2 : 1, fragment);
    }
    return frames;
}

} // namespace

TEST(Reassembly, PutsTogetherDatagramsUpToTheLargestInAnyOrder)
{
    std::mt19937 random(5);
    for (const size_t size : {1473, 2048, 4000, 8000, 65507})
        for (const char* order : {"in order", "reversed", "shuffled"})
        {
            TReassembler reassembler(SyslogPort);
            const std::vector<uint8_t> text = Text(size);
            std::vector<Lab::TBytes> frames = Fragments(text, uint16_t(size));
            ASSERT_GT(frames.size(), 1u);
            if (order == std::string_view("reversed"))
                std::ranges::reverse(frames);
            if (order == std::string_view("shuffled"))
                std::ranges::shuffle(frames, random);
            // A datagram of another sender with the same identification stays apart.
            const std::vector<uint8_t> other = Text(3000);
            std::vector<Lab::TBytes> others = Fragments(other, uint16_t(size), Sender(1));
            frames.insert(frames.begin() + 1, others.begin(), others.end() - 1);

            const auto datagrams = Feed(reassembler, frames);
            EXPECT_THAT(datagrams, testing::ElementsAre(text)) << size << ", " << order;
            EXPECT_THAT(Feed(reassembler, {others.back()}), testing::ElementsAre(other));
            EXPECT_TRUE(reassembler.IsEmpty());
            EXPECT_EQ(reassembler.HeldBytes(), 0u);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u);
        }
}

// Fragments that repeat, overlap or disagree never take a datagram's bytes beyond it or beyond the largest datagram.
// One that disagrees with what has arrived, on its bytes or on where the datagram ends, begins another datagram, so
// that the one before is let go at once, and the new one when its time is up. A fragment that repeats a datagram
// already put together begins none.
TEST(Reassembly, RepeatedOverlappingAndLyingFragmentsAreHandledSafely)
{
    struct TPiece
    {
        size_t Offset = 0;
        size_t Size = 0;
        bool More = true;
        bool Spoilt = false;
    };
    struct TCase
    {
        const char* Name;
        std::vector<TPiece> Pieces;
        bool Whole;
        uint64_t LetGoAtOnce;
        uint64_t LetGoLater;
    };
    // The datagram has 3,008 bytes.
    const TCase cases[] = {
        {"repeated", {{0, 1480}, {0, 1480}, {2960, 48, false}, {2960, 48, false}, {1480, 1480}}, true, 0, 0},
        {"overlapping", {{0, 1480}, {1000, 1480}, {2400, 608, false}}, true, 0, 0},
        {"inside another", {{0, 2000}, {800, 400}, {2000, 1008, false}}, true, 0, 0},
        {"last repeated once whole", {{0, 1480}, {1480, 1480}, {2960, 48, false}, {2960, 48, false}}, true, 0, 0},
        {"middle repeated once whole", {{0, 1480}, {2960, 48, false}, {1480, 1480}, {1480, 1480}}, true, 0, 0},
        {"spoilt over what arrived", {{0, 2000}, {8, 1000, true, true}, {2000, 1008, false}}, false, 1, 1},
        {"last short of what arrived", {{0, 1480}, {1480, 1480}, {1480, 100, false}}, false, 1, 1},
        {"two last ones", {{2960, 48, false}, {2960, 40, false}}, false, 1, 1},
        {"beyond the last", {{2960, 48, false}, {1480, 1536}}, false, 1, 1},
        {"not in units of eight", {{0, 1481}}, false, 0, 0},
        {"offset between units", {{1484, 1480}}, false, 0, 0},
        {"beyond the largest datagram", {{65512, 8}, {65000, 600, false}}, false, 0, 0},
        {"first alone", {{0, 1480}}, false, 0, 1},
    };
    const std::vector<uint8_t> good = Datagram(Text(3000));
    std::vector<uint8_t> spoilt = good;
    std::ranges::fill(spoilt, 0xEE);
    // Room for pieces beyond the datagram, which must be refused before a byte of them is read.
    spoilt.resize(66'000, 0xEE);
    std::vector<uint8_t> wide = good;
    wide.resize(66'000, 0xEE);

    for (const TCase& test : cases)
    {
        TReassembler reassembler(SyslogPort);
        std::optional<std::vector<uint8_t>> datagram;
        for (const TPiece& piece : test.Pieces)
        {
            // A piece of its own, so that a read outside it is caught.
            const std::vector<uint8_t> bytes(
                Intp::TBytes(piece.Spoilt ? spoilt : wide).subspan(piece.Offset, piece.Size).begin(),
                Intp::TBytes(piece.Spoilt ? spoilt : wide).subspan(piece.Offset, piece.Size).end());
            TIpFragment fragment = Piece(wide, piece.Offset, piece.Size, piece.More);
            fragment.Data = bytes;
            if (const auto frame = reassembler.Add(fragment, Start))
                datagram.emplace(Datagram(std::vector(frame->Payload.begin(), frame->Payload.end())));
        }
        EXPECT_EQ(datagram, test.Whole ? std::optional(good) : std::nullopt) << test.Name;
        EXPECT_EQ(reassembler.TakeLetGo(), test.LetGoAtOnce) << test.Name;
        reassembler.Expire(Start + 30s);
        EXPECT_EQ(reassembler.TakeLetGo(), test.LetGoLater) << test.Name;
        EXPECT_TRUE(reassembler.IsEmpty()) << test.Name;
    }
}

// A sender may give all its datagrams the same identification. Each comes out as it was sent or not at all, and lost
// fragments cost only their own datagram, though one of its fragments alone comes before the next.
TEST(Reassembly, ASenderThatReusesItsIdentificationLosesOnlyTheDatagramThatLostAFragment)
{
    std::vector<std::vector<uint8_t>> texts;
    for (size_t number = 1; number <= 6; ++number)
    {
        std::vector<uint8_t>& text = texts.emplace_back(Text(4000));
        std::ranges::rotate(text, text.begin() + number);
    }
    const auto received = [&](std::vector<size_t> missing) {
        std::vector<Lab::TBytes> frames;
        for (size_t number = 0; number < texts.size(); ++number)
        {
            const std::vector<Lab::TBytes> fragments = Fragments(texts[number], 0);
            EXPECT_EQ(fragments.size(), 3u);
            for (size_t index = 0; index < fragments.size(); ++index)
                if (number != 1 || std::ranges::find(missing, index) == missing.end())
                    frames.push_back(fragments[index]);
        }
        return frames;
    };

    TReassembler whole(SyslogPort);
    EXPECT_EQ(Feed(whole, received({})), texts);
    whole.Expire(Start + 30s);
    EXPECT_EQ(whole.TakeLetGo(), 0u);

    std::vector<std::vector<uint8_t>> kept = texts;
    kept.erase(kept.begin() + 1);
    for (const std::vector<size_t>& missing : std::vector<std::vector<size_t>>{{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1}})
    {
        testing::Message name;
        for (const size_t index : missing)
            name << " missing " << index;
        TReassembler reassembler(SyslogPort);
        EXPECT_EQ(Feed(reassembler, received(missing)), kept) << name;
        EXPECT_EQ(reassembler.TakeLetGo(), 1u) << name;
        reassembler.Expire(Start + 30s);
        EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
        EXPECT_TRUE(reassembler.IsEmpty()) << name;
    }

    // A stray piece of another datagram with the identification of a later one leaves the later one out rather than
    // in it.
    TReassembler reassembler(SyslogPort);
    std::vector<Lab::TBytes> numbered{Fragments(std::vector<uint8_t>(3500, 'z'), 4)[1]};
    for (size_t number = 0; number < texts.size(); ++number)
        for (const Lab::TBytes& frame : Fragments(texts[number], uint16_t(number)))
            numbered.push_back(frame);
    kept = texts;
    kept.erase(kept.begin() + 4);
    EXPECT_EQ(Feed(reassembler, numbered), kept);
    EXPECT_EQ(reassembler.TakeLetGo(), 1u);
    reassembler.Expire(Start + 30s);
    EXPECT_EQ(reassembler.TakeLetGo(), 1u);
}

// A fragment that comes twice costs nothing, even when the next datagram has the same identification, and even when
// the datagrams differ only in their first fragment and each sends its fragments last first.
TEST(Reassembly, ARepeatedFragmentOfASenderThatReusesItsIdentificationCostsNoDatagram)
{
    for (const bool sameTails : {false, true})
        for (const bool reversed : {false, true})
            for (const size_t repeated : {0, 1, 2})
            {
                // A first fragment repeated before the others of the next datagram, which are those of the one
                // before, is the one before sent again.
                if (sameTails && reversed && repeated == 0)
                    continue;
                std::vector<std::vector<uint8_t>> texts;
                std::vector<Lab::TBytes> frames;
                for (size_t number = 1; number <= 4; ++number)
                {
                    std::vector<uint8_t>& text = texts.emplace_back(Text(4000));
                    if (sameTails)
                        text[0] = uint8_t('0' + number);
                    else
                        std::ranges::rotate(text, text.begin() + number);
                    std::vector<Lab::TBytes> fragments = Fragments(text, 0);
                    ASSERT_EQ(fragments.size(), 3u);
                    if (number == 2)
                        fragments.push_back(fragments[repeated]);
                    if (reversed)
                        std::ranges::reverse(fragments);
                    frames.insert(frames.end(), fragments.begin(), fragments.end());
                }
                const auto name = testing::Message() << sameTails << reversed << repeated;
                TReassembler reassembler(SyslogPort);
                EXPECT_EQ(Feed(reassembler, frames), texts) << name;
                reassembler.Expire(Start + 30s);
                EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
                EXPECT_TRUE(reassembler.IsEmpty()) << name;
            }
}

// The checksum over a datagram put together shows fragments that came from elsewhere, over an odd length too; one of 0
// says nothing, and a sum of 0 is sent as 0xFFFF.
TEST(Reassembly, ADatagramWhoseChecksumFailsIsLetGo)
{
    enum TChecksum
    {
        Sent,
        None,
        AllOnes,
    };
    for (const size_t size : {3000, 3001})
        for (const TChecksum checksum : {Sent, None, AllOnes})
            for (const bool spoilt : {false, true})
            {
                std::vector<uint8_t> datagram = Datagram(Text(size));
                if (checksum == None)
                    datagram[6] = datagram[7] = 0;
                if (checksum == AllOnes)
                {
                    // The sum stays whole when the checksum's part moves into a word of the payload.
                    uint32_t word = (datagram[100] << 8 | datagram[101]) + (datagram[6] << 8 | datagram[7]);
                    word = (word & 0xFFFF) + (word >> 16);
                    datagram[100] = uint8_t(word >> 8);
                    datagram[101] = uint8_t(word);
                    datagram[6] = datagram[7] = 0xFF;
                }
                std::vector<uint8_t> sent = datagram;
                if (spoilt)
                    sent[2000] ^= 0x20;
                TReassembler reassembler(SyslogPort);
                std::optional<std::vector<uint8_t>> out;
                for (const auto& [offset, length, more] :
                     {std::tuple{size_t{0}, size_t{1480}, true}, {2960, sent.size() - 2960, false}, {1480, 1480, true}})
                    if (const auto frame = reassembler.Add(Piece(sent, offset, length, more), Start))
                        out.emplace(frame->Payload.begin(), frame->Payload.end());
                const bool passes = checksum == None || !spoilt;
                const auto name = testing::Message() << size << ", " << checksum << ", " << spoilt;
                EXPECT_EQ(out.has_value(), passes) << name;
                if (out)
                    EXPECT_EQ(*out, std::vector(sent.begin() + 8, sent.end())) << name;
                EXPECT_EQ(reassembler.TakeLetGo(), passes ? 0u : 1u) << name;
                reassembler.Expire(Start + 30s);
                EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            }
}

// A sender without UDP checksums sends every fragment of the first datagrams twice. Under one identification, the
// second of the fragment that completed a datagram is in doubt, and with nothing to check it against, the next datagram
// waits for its own; under identifications that differ, none is in doubt.
TEST(Reassembly, ARepeatedFragmentOfASenderWithoutChecksumsIsNoPartOfTheNextDatagram)
{
    for (const bool sameIdentification : {true, false})
        for (const bool reversed : {false, true})
        {
            std::vector<std::vector<uint8_t>> texts;
            for (size_t number = 1; number <= 11; ++number)
            {
                std::vector<uint8_t>& text = texts.emplace_back(Text(4000));
                std::ranges::rotate(text, text.begin() + number);
            }
            const auto name = testing::Message() << sameIdentification << reversed;
            TReassembler reassembler(SyslogPort);
            EXPECT_EQ(Feed(reassembler, WithoutChecksums(texts, sameIdentification, reversed, 6)), texts) << name;
            reassembler.Expire(Start + 30s);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            EXPECT_TRUE(reassembler.IsEmpty()) << name;
        }
}

// A device without UDP checksums sends one long message again and again under one identification, with only its first
// bytes, where the time stands, changed: all its later fragments repeat the message before. Those that come after the
// message's own first fragment are its own, however many there are and whether each comes once or twice.
TEST(Reassembly, ASenderWithoutChecksumsThatRepeatsAMessageUnderANewTimeLosesNone)
{
    for (const size_t size : {4000, 8000})
        for (const size_t sentTwice : {0, 6})
        {
            std::vector<std::vector<uint8_t>> texts;
            for (size_t number = 1; number <= 6; ++number)
                std::fill_n(texts.emplace_back(Text(size)).begin(), 100, uint8_t('0' + number));
            const auto name = testing::Message() << size << ", " << sentTwice;
            TReassembler reassembler(SyslogPort);
            EXPECT_EQ(Feed(reassembler, WithoutChecksums(texts, true, false, sentTwice)), texts) << name;
            reassembler.Expire(Start + 30s);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            EXPECT_TRUE(reassembler.IsEmpty()) << name;
        }
}

// A datagram spoilt on the way is let go and told once, and the next ones with the same identification, whose
// fragments may come in any order, come out whole.
TEST(Reassembly, ADatagramSpoiltOnTheWayCostsOnlyItself)
{
    for (const bool reversed : {false, true})
        for (const size_t spoilt : {0, 1, 2})
        {
            std::vector<std::vector<uint8_t>> texts;
            std::vector<Lab::TBytes> frames;
            for (size_t number = 1; number <= 4; ++number)
            {
                std::vector<uint8_t>& text = texts.emplace_back(Text(4000));
                std::ranges::rotate(text, text.begin() + number);
                std::vector<Lab::TBytes> fragments = Fragments(text, 0);
                ASSERT_EQ(fragments.size(), 3u);
                // In the payload, where the IP header's checksum does not see it.
                if (number == 2)
                    fragments[spoilt][100] ^= 1;
                if (reversed)
                    std::ranges::reverse(fragments);
                frames.insert(frames.end(), fragments.begin(), fragments.end());
            }
            texts.erase(texts.begin() + 1);
            const auto name = testing::Message() << reversed << spoilt;
            TReassembler reassembler(SyslogPort);
            EXPECT_EQ(Feed(reassembler, frames), texts) << name;
            EXPECT_EQ(reassembler.TakeLetGo(), 1u) << name;
            reassembler.Expire(Start + 30s);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            EXPECT_TRUE(reassembler.IsEmpty()) << name;
        }
}

// The first fragment's UDP length says where the datagram ends: a last fragment that ends elsewhere begins another one,
// which may be this one told already, and is not told again when it goes. Whichever comes first, the datagram is
// told once.
TEST(Reassembly, ADatagramIsCheckedAgainstItsUdpLength)
{
    for (const uint16_t length : {7, 3000, 3009, 65535})
    {
        std::vector<uint8_t> datagram = Datagram(Text(3000));
        datagram[4] = uint8_t(length >> 8);
        datagram[5] = uint8_t(length);
        for (const bool firstFirst : {true, false})
        {
            const auto name = testing::Message() << length << ", " << firstFirst;
            TReassembler reassembler(SyslogPort);
            const TIpFragment first = Piece(datagram, 0, 1480, true);
            const TIpFragment last = Piece(datagram, 2960, 48, false);
            EXPECT_FALSE(reassembler.Add(firstFirst ? first : last, Start)) << name;
            EXPECT_FALSE(reassembler.Add(firstFirst ? last : first, Start)) << name;
            EXPECT_FALSE(reassembler.Add(Piece(datagram, 1480, 1480, true), Start)) << name;
            EXPECT_EQ(reassembler.TakeLetGo(), 1u) << name;
            EXPECT_TRUE(reassembler.NoneWaiting()) << name;
            reassembler.Expire(Start + 30s);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            EXPECT_TRUE(reassembler.IsEmpty()) << name;
        }
    }
}

// A sender that reuses its identification loses all but the last fragment of B, and with the first ones of A that
// fragment would make a datagram of another size than A's UDP length says. A longer one sums right over that length,
// which is all that the checksum sees: B's "x" there sum as A's "y" (510 words, each 0x0101 apart, make twice 0xFFFF).
// A's first fragment says where A ends, so B is told and A comes out whole, and so do the messages after it, which
// have no checksum.
TEST(Reassembly, ALeftoverFragmentBeyondTheUdpLengthIsNoPartOfTheNextDatagram)
{
    const std::vector<uint8_t> a(3972, 'y');
    for (const size_t sizeOfB : {4137, 3900})
    {
        const std::vector<uint8_t> b(sizeOfB, 'x');
        const std::vector<Lab::TBytes> fragmentsOfB = Fragments(b, 0);
        ASSERT_EQ(fragmentsOfB.size(), 3u);
        ASSERT_EQ(ParseFragment(fragmentsOfB[2]).value().Offset, 2960u);
        if (sizeOfB > a.size())
        {
            std::vector<uint8_t> mixed = Datagram(a);
            mixed.resize(2960);
            const std::vector<uint8_t> datagramB = Datagram(b);
            mixed.insert(mixed.end(), datagramB.begin() + 2960, datagramB.end());
            ASSERT_TRUE(UdpChecksumHolds(Sender().Ip, Station.Ip, mixed));
        }

        std::vector<Lab::TBytes> frames{fragmentsOfB[2]};
        for (const Lab::TBytes& frame : Fragments(a, 0))
            frames.push_back(frame);
        std::vector<std::vector<uint8_t>> later;
        for (size_t number = 1; number <= 11; ++number)
            std::ranges::rotate(later.emplace_back(Text(4000)), later.back().begin() + number);
        for (const Lab::TBytes& frame : WithoutChecksums(later, true, false, 0))
            frames.push_back(frame);
        std::vector<std::vector<uint8_t>> expected{a};
        expected.insert(expected.end(), later.begin(), later.end());
        TReassembler reassembler(SyslogPort);
        EXPECT_EQ(Feed(reassembler, frames), expected) << sizeOfB;
        EXPECT_EQ(reassembler.TakeLetGo(), 1u) << sizeOfB;
        reassembler.Expire(Start + 30s);
        EXPECT_EQ(reassembler.TakeLetGo(), 0u) << sizeOfB;
        EXPECT_TRUE(reassembler.IsEmpty()) << sizeOfB;
    }
}

// A sender that reuses its identification sends every fragment twice, and the second of the end of a longer datagram
// stands in doubt beyond where the next, shorter one ends. Once it has given way, the shorter one is no longer than its
// UDP length says, with a checksum or without, and the second of its own end repeats it whole.
TEST(Reassembly, TheRepeatedEndOfALongerDatagramLeavesTheNextShorterOneWhole)
{
    for (const bool checksum : {true, false})
    {
        std::vector<std::vector<uint8_t>> texts;
        for (const size_t size : {4000, 3100, 4000, 3100})
        {
            std::vector<uint8_t>& text = texts.emplace_back(Text(size));
            std::ranges::rotate(text, text.begin() + texts.size());
        }
        std::vector<Lab::TBytes> frames;
        if (checksum)
            for (const std::vector<uint8_t>& text : texts)
                for (const Lab::TBytes& fragment : Fragments(text, 0))
                    frames.insert(frames.end(), 2, fragment);
        else
            frames = WithoutChecksums(texts, true, false, texts.size());
        TReassembler reassembler(SyslogPort);
        EXPECT_EQ(Feed(reassembler, frames), texts) << checksum;
        EXPECT_EQ(reassembler.TakeLetGo(), 0u) << checksum;
        reassembler.Expire(Start + 30s);
        EXPECT_EQ(reassembler.TakeLetGo(), 0u) << checksum;
        EXPECT_TRUE(reassembler.IsEmpty()) << checksum;
    }
}

// A sender that never completes what it begins takes no more than the limit, and takes no room from those after it.
TEST(Reassembly, LoneFirstFragmentsAreHeldWithinTheLimitAndLetGoOldestFirst)
{
    constexpr uint32_t Count = 50'000;
    constexpr size_t Limit = size_t{4} << 20;
    const Lab::TBytes frame = Fragments(Text(3000), 0).front();
    TIpFragment lone = ParseFragment(frame).value();
    const auto work = [&]() -> bool {
        TReassembler reassembler(SyslogPort, {.Bytes = Limit});
        bool withinLimit = true;
        for (uint32_t number = 0; number < Count; ++number)
        {
            lone.Identification = uint16_t(number);
            lone.Source.Ip = Sender(number >> 16).Ip;
            reassembler.Add(lone, Start);
            withinLimit = withinLimit && reassembler.HeldBytes() <= Limit;
        }
        const std::vector<uint8_t> later = Text(8000);
        const bool arrived =
            Feed(reassembler, Fragments(later, 1, Sender(100))) == std::vector<std::vector<uint8_t>>{later};
        const uint64_t letGoAtOnce = reassembler.TakeLetGo();
        // Those still held go in their time.
        reassembler.Expire(Start + 30s);
        return withinLimit && arrived && letGoAtOnce > Count / 2 && letGoAtOnce + reassembler.TakeLetGo() == Count &&
               reassembler.IsEmpty();
    };
    const TPeakMemory memory = MeasurePeakMemory(work, 4 * Limit);
    EXPECT_TRUE(memory.Succeeded);
    EXPECT_LT(memory.Growth(), Limit + (size_t{1} << 20)) << memory.Growth();
}

TEST(Reassembly, ADatagramThatWaitsTooLongIsLetGo)
{
    TReassembler reassembler(SyslogPort, {.Time = 30s});
    const std::vector<uint8_t> text = Text(4000);
    const std::vector<Lab::TBytes> frames = Fragments(text, 9);
    EXPECT_FALSE(reassembler.NextDeadline());
    Feed(reassembler, {frames[0]}, Start);
    Feed(reassembler, {frames[1]}, Start + 29s);
    EXPECT_EQ(reassembler.NextDeadline(), Start + 30s);
    EXPECT_FALSE(reassembler.NoneWaiting());

    reassembler.Expire(Start + 30s);
    EXPECT_EQ(reassembler.TakeLetGo(), 1u);
    EXPECT_TRUE(reassembler.NoneWaiting());
    // What comes after that begins anew and waits for what was let go.
    EXPECT_THAT(Feed(reassembler, {frames[2]}, Start + 31s), testing::IsEmpty());
    EXPECT_FALSE(reassembler.NoneWaiting());
    EXPECT_EQ(reassembler.TakeLetGo(), 0u);
    EXPECT_THAT(Feed(reassembler, {frames[0], frames[1]}, Start + 32s), testing::ElementsAre(text));
}

// Every UDP fragment to the station is captured, so those of other services must cost no drop.
TEST(Reassembly, DatagramsToAnotherPortArePassedOverWithoutBeingCounted)
{
    TReassembler reassembler(SyslogPort);
    const std::vector<Lab::TBytes> frames = Fragments(Text(4000), 3, Sender(), 2049);
    EXPECT_THAT(Feed(reassembler, {frames[2], frames[0]}), testing::IsEmpty());
    EXPECT_TRUE(reassembler.NoneWaiting());
    EXPECT_THAT(Feed(reassembler, {frames[1]}), testing::IsEmpty());
    EXPECT_TRUE(reassembler.IsEmpty());

    Feed(reassembler, {frames[0]});
    reassembler.Expire(Start + 30s);
    EXPECT_EQ(reassembler.TakeLetGo(), 0u);
}

// A sender without checksums and with one identification, on a wire that loses, repeats and reorders nothing: each
// message comes out as it was sent, whatever it shares with the one before, in either order of fragments.
TEST(Reassembly, ASenderWithoutChecksumsOrIdentificationsLosesNothingOnACleanWire)
{
    const std::vector<uint8_t> base = Text(4000);
    const auto alike = [&](size_t number, bool start) {
        std::vector<uint8_t> text = Text(4000);
        std::ranges::rotate(text, text.begin() + number);
        // The first fragment, or the last, as the one before.
        if (start)
            std::copy_n(base.begin(), 2000, text.begin());
        else
            std::copy(base.end() - 2000, base.end(), text.end() - 2000);
        return text;
    };
    struct TCase
    {
        const char* Name;
        std::vector<std::vector<uint8_t>> Texts;
    };
    const TCase cases[] = {
        {"sent twice byte for byte", {Text(4000), Text(4000), Text(3000)}},
        {"alike starts, then another", {alike(1, true), alike(2, true), alike(3, true), alike(4, false)}},
        {"alike ends, then another", {alike(1, false), alike(2, false), alike(3, false), alike(4, true)}},
    };
    for (const TCase& test : cases)
        for (const bool reversed : {false, true})
        {
            const auto name = testing::Message() << test.Name << (reversed ? ", last first" : "");
            TReassembler reassembler(SyslogPort);
            EXPECT_EQ(Feed(reassembler, WithoutChecksums(test.Texts, true, reversed, 0)), test.Texts) << name;
            reassembler.Expire(Start + 30s);
            EXPECT_EQ(reassembler.TakeLetGo(), 0u) << name;
            EXPECT_TRUE(reassembler.IsEmpty()) << name;
        }
}

// A fragment of an older message comes late, amid the next one's, from a sender without checksums that reuses its
// identification: the fragment that goes on from the next one's first keeps it, and the late one gives way.
TEST(Reassembly, AFragmentThatComesLateGivesWayToTheOneThatGoesOnFromTheLast)
{
    for (const bool reversed : {false, true})
    {
        std::vector<std::vector<uint8_t>> texts;
        for (size_t number = 1; number <= 4; ++number)
            std::ranges::rotate(texts.emplace_back(Text(4000)), texts.back().begin() + number);
        std::vector<Lab::TBytes> frames = WithoutChecksums(texts, true, reversed, 0);
        ASSERT_EQ(frames.size(), 12u);
        // The first message's middle fragment again, before the third message.
        frames.insert(frames.begin() + 6, frames[1]);
        TReassembler reassembler(SyslogPort);
        EXPECT_EQ(Feed(reassembler, frames), texts) << reversed;
        reassembler.Expire(Start + 30s);
        EXPECT_LE(reassembler.TakeLetGo(), 1u) << reversed;
        EXPECT_TRUE(reassembler.IsEmpty()) << reversed;
    }
}

// From a sender that reuses its identification, a message whose fragments are alike to the one before's comes after a
// fragment repeated at once, or after a message sent twice: each message comes out, and none is told lost, though the
// one before may come out again with it.
TEST(Reassembly, AMessageAlikeToTheOneBeforeIsNotLostToAnEchoOrARepeat)
{
    // A text of so many fragments, and one like it but for a byte in each fragment not named.
    const auto text = [](size_t fragments, size_t turn) {
        std::vector<uint8_t> bytes = Text(fragments * 1480 - 500);
        std::ranges::rotate(bytes, bytes.begin() + turn);
        return bytes;
    };
    const auto alike = [](std::vector<uint8_t> bytes, std::initializer_list<size_t> shared) {
        for (size_t index = 0; index * 1480 < bytes.size(); ++index)
            if (std::ranges::find(shared, index) == shared.end())
                bytes[index * 1480 + 100] ^= 1;
        return bytes;
    };
    struct TCase
    {
        const char* Name;
        bool Checksum;
        std::vector<std::vector<uint8_t>> Messages;
        // Each fragment sent, as its message's letter and its place; and the messages that must come out.
        const char* Sent;
        const char* Out;
    };
    // Alike in another way.
    const auto unlike = [](std::vector<uint8_t> bytes, std::initializer_list<size_t> shared) {
        for (size_t index = 0; index * 1480 < bytes.size(); ++index)
            if (std::ranges::find(shared, index) == shared.end())
                bytes[index * 1480 + 200] ^= 2;
        return bytes;
    };
    const std::vector<uint8_t> a2 = text(2, 1), a3 = text(3, 2), a4 = text(4, 3);
    const TCase cases[] = {
        {"the last fragment sent again, then one that ends alike",
         true,
         {a4, alike(a4, {2, 3})},
         "A3 A2 A1 A0 A0 B3 B2 B1 B0",
         "AB"},
        {"so, after an echo before the one before",
         true,
         {text(2, 9), a2, alike(a2, {1})},
         "A1 A0 A0 B1 B0 B0 C1 C0",
         "ABBC"},
        {"so, where all but the next one's own fragment is alike",
         true,
         {a3, alike(a3, {1, 2})},
         "A2 A1 A0 A0 B2 B1 B0",
         "AAB"},
        {"so, where the next one's fragment before its own comes twice",
         true,
         {a3, alike(a3, {1, 2})},
         "A2 A1 A0 A0 B2 B1 B1 B0",
         "AAB"},
        {"a message sent twice, the copy in another order, then one whose first fragment is the copy's last",
         true,
         {a3, a3, alike(a3, {1})},
         "A2 A1 A0 B0 B2 B1 C1 C0 C2",
         "ABC"},
        {"a message sent twice in the other order, then one that ends alike",
         true,
         {a2, a2, alike(a2, {1})},
         "A0 A1 B1 B0 C1 C0",
         "ABC"},
        {"a message sent twice, its last fragment again at once, then one alike to it but for the fragment sent last",
         true,
         {a3, a3, alike(a3, {1, 2})},
         "A2 A1 A0 A0 B2 B1 B0 C2 C1 C0",
         "ABBC"},
        {"so, of two fragments", true, {a2, a2, alike(a2, {1})}, "A1 A0 A0 B1 B0 C1 C0", "ABBC"},
        {"so, where the copy's fragment before its last comes twice",
         true,
         {a4, a4, alike(a4, {1, 2, 3})},
         "A3 A2 A1 A0 A0 B3 B2 B1 B1 B0 C3 C2 C1 C0",
         "ABBC"},
        {"so, where the next one's fragment before its last comes twice",
         true,
         {a4, a4, alike(a4, {1, 2, 3})},
         "A3 A2 A1 A0 A0 B3 B2 B1 B0 C3 C2 C1 C1 C0",
         "ABBC"},
        {"so, where the next one shares fewer and both have a fragment twice",
         true,
         {a4, a4, alike(a4, {2, 3})},
         "A3 A2 A1 A0 A0 B3 B2 B1 B1 B0 C3 C2 C2 C1 C0",
         "ABBC"},
        {"messages alike but for the fragment sent last, each sent again at once",
         true,
         {a4, alike(a4, {1, 2, 3}), unlike(a4, {1, 2, 3})},
         "A3 A2 A1 A0 A0 B3 B2 B1 B0 B0 C3 C2 C1 C0",
         "AABBC"},
        {"a message sent twice, after another in no order, the copy in another, then one alike to it",
         true,
         {text(4, 7), a4, a4, alike(a4, {1})},
         "A2 A1 A3 A0 B3 B2 B1 B0 C0 C1 C3 C2 D1 D0 D3 D2",
         "ABCD"},
        {"a message sent twice, the copy in another order, then one alike to it in one fragment",
         true,
         {a4, a4, alike(a4, {1})},
         "A3 A2 A1 A0 B0 B1 B3 B2 C1 C0 C3 C2",
         "ABC"},
        {"a message sent four times, in one order, then the other, then the first",
         true,
         {a2, a2, a2, a2},
         "A0 A1 B1 B0 C1 C0 D0 D1",
         "ABCD"},
        {"a message sent twice in the other order, then another, without checksums",
         false,
         {a2, a2, alike(a2, {})},
         "A0 A1 B1 B0 C0 C1",
         "ABC"},
    };
    for (const TCase& test : cases)
    {
        std::vector<std::vector<Lab::TBytes>> fragments;
        for (const std::vector<uint8_t>& message : test.Messages)
        {
            fragments.push_back(Fragments(message, 7));
            if (!test.Checksum)
                fragments.back()[0][14 + 20 + 6] = fragments.back()[0][14 + 20 + 7] = 0;
        }
        std::vector<Lab::TBytes> frames;
        for (const char* at = test.Sent; *at; at += at[2] ? 3 : 2)
            frames.push_back(fragments.at(size_t(at[0] - 'A')).at(size_t(at[1] - '0')));
        std::vector<std::vector<uint8_t>> expected;
        for (const char* at = test.Out; *at; ++at)
            expected.push_back(test.Messages.at(size_t(*at - 'A')));
        TReassembler reassembler(SyslogPort);
        EXPECT_EQ(Feed(reassembler, frames), expected) << test.Name;
        reassembler.Expire(Start + 30s);
        EXPECT_EQ(reassembler.TakeLetGo(), 0u) << test.Name;
    }
}

// From a sender without checksums, an echo set aside completes the datagram before once a piece that disagrees comes;
// what comes out is whole and stays readable, though that piece is a datagram by itself.
TEST(Reassembly, ADatagramThatTheEchoSetAsideCompletesStaysWhole)
{
    std::vector<uint8_t> before = Datagram(Text(2000));
    std::vector<uint8_t> alone = Datagram(Text(300));
    before[6] = before[7] = alone[6] = alone[7] = 0;
    const TIpFragment first = Piece(before, 0, 1480, true);
    const TIpFragment last = Piece(before, 1480, before.size() - 1480, false);
    TReassembler reassembler(SyslogPort);
    std::vector<std::vector<uint8_t>> out;
    for (const TIpFragment& fragment : {first, last, last, first, Piece(alone, 0, alone.size(), false)})
        if (const auto datagram = reassembler.Add(fragment, Start))
            out.emplace_back(datagram->Payload.begin(), datagram->Payload.end());
    const std::vector<uint8_t> text = Text(2000);
    EXPECT_THAT(out, testing::ElementsAre(text, text));
    EXPECT_EQ(reassembler.HeldBytes(), 0u);
    EXPECT_TRUE(reassembler.NoneWaiting());
}

// A sender that reuses its identification sends a long message, then a shorter one with the same bytes in its second
// fragment, while fragments of the long one come late again: that second fragment gives way when the shorter one fails
// mixed, and completes it once its own fragments come, though a try of the long one's repeats failed before and
// those repeats reach beyond the shorter one's end.
TEST(Reassembly, RepeatsBeyondTheEndOfAShorterDatagramDoNotKeepThoseThatCompleteItFromTrying)
{
    std::vector<uint8_t> longText = Text(5000 - 8);
    std::vector<uint8_t> shortText = Text(3000 - 8);
    std::ranges::rotate(shortText, shortText.begin() + 5);
    std::copy(longText.begin() + 992, longText.begin() + 1992, shortText.begin() + 992);
    const std::vector<uint8_t> before = Datagram(longText);
    const std::vector<uint8_t> next = Datagram(shortText);
    const TIpFragment first = Piece(before, 0, 1000, true), second = Piece(before, 1000, 1000, true);
    const TIpFragment third = Piece(before, 2000, 496, true), last = Piece(before, 2496, 2504, false);
    const TIpFragment ownFirst = Piece(next, 0, 1000, true), ownSecond = Piece(next, 1000, 1000, true);
    const TIpFragment ownThird = Piece(next, 2000, 496, true), ownLast = Piece(next, 2496, 504, false);
    TReassembler reassembler(SyslogPort);
    std::vector<std::vector<uint8_t>> out;
    // Its third fragment ends a mixed datagram, which fails; so does the try of the repeats set aside when it comes
    // again; its last lets the long one's end go, and its first is completed by its second, set aside.
    for (const TIpFragment& fragment :
         {first, second, third, last, ownSecond, first, last, ownThird, last, ownThird, ownLast, ownFirst})
        if (const auto datagram = reassembler.Add(fragment, Start))
            out.emplace_back(datagram->Payload.begin(), datagram->Payload.end());
    EXPECT_THAT(out, testing::ElementsAre(longText, shortText));
    reassembler.Expire(Start + 30s);
    EXPECT_EQ(reassembler.TakeLetGo(), 0u);
}
