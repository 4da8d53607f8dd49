#include "protocol/DeviceText.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(Bytes, AFieldPastTheEndReadsAsZero)
{
    const TByteVector bytes = Hex("0102 0304 41 42 00 43 | ff");
    TReader in(bytes);
    EXPECT_EQ(in.U16(), 0x0102);
    EXPECT_EQ(in.U16Le(), 0x0403);
    EXPECT_EQ(in.Text(4), "AB");
    EXPECT_FALSE(in.IsOverrun());
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_TRUE(in.IsOverrun());
    EXPECT_EQ(in.U8(), 0);
}

TEST(Bytes, ATextIsCutToItsFieldButNotInsideACharacter)
{
    const std::pair<std::string, const char*> cases[] = {
        {"ab", "61 62 00 00"},          {"abcdef", "61 62 63 64"},
        {"abc\xC3\xA4", "61 62 63 00"}, {"ab\xE2\x82\xAC", "61 62 00 00"},
        {"ab\xC3\xA4z", "61 62 c3 a4"}, {"abcd\xB0", "61 62 63 64"}, // Latin-1
    };
    for (const auto& [text, expected] : cases)
    {
        TWriter out;
        out.Text(text, 4);
        EXPECT_EQ(out.Release(), Hex(expected)) << text;
    }
}

TEST(PortMask, PortsBeyondItsBitsAreNeverMembers)
{
    TPortMask mask;
    for (const int port : {-1, 0, 31, 32, 64})
        mask.Set(port);
    EXPECT_EQ(mask.Bits(), 0x80000001u);
    EXPECT_FALSE(mask.Has(32));
    EXPECT_EQ(TPortMask::First(5).Bits(), 0x1Fu);
    EXPECT_EQ(TPortMask::First(48).Bits(), 0xFFFFFFFFu);
}

TEST(MacAddr, TextRoundTrip)
{
    EXPECT_EQ(TMacAddr::FromString("0a:0B:0c:0D:0e:fF")->ToString(), "0A:0B:0C:0D:0E:FF");
    EXPECT_FALSE(TMacAddr::FromString("00:11:22:33:44"));
    EXPECT_FALSE(TMacAddr::FromString(""));
}

TEST(DeviceText, CharacterReferences)
{
    const std::pair<std::string, std::string> cases[] = {
        {"A&#66;C&#66;", "ABCB"}, {"x;y&#66;", "x;y&#66;"},   {"a;b", "a;b"},
        {"a&#66", "a&#66"},       {"a&#x41;b&#0;c", "abc"},   {"&#228;&#20013;", "ä中"},
        {"&#55357;", "�"},        {"&#55357;&#56832;", "😀"}, {"&#99999999999999;", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DecodeCharRefs(text), expected) << text;
}

TEST(Timers, FireInOrderAndSurviveBeingDestroyedInTheirOwnTick)
{
    std::vector<std::string> ticks;
    const TDuration start = Timers().Now();
    const auto note = [&](const char* name) {
        ticks.push_back(name + std::to_string((Timers().Now() - start).count()));
    };
    TTimer periodic([&] { note("every "); });
    TTimer restarted([&] { note("once "); });
    std::unique_ptr<TTimer> doomed;
    doomed = std::make_unique<TTimer>([&] {
        doomed.reset();
        note("doomed ");
    });
    periodic.Start(400ms);
    restarted.StartOnce(500ms);
    doomed->Start(100ms);
    Timers().Advance(450ms);
    restarted.StartOnce(500ms);
    Timers().Advance(1s);
    EXPECT_THAT(ticks, ElementsAre("doomed 100", "every 400", "every 800", "once 950", "every 1200"));
}
