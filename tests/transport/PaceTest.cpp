// The pace of the send thread, with its time stepped.
#include "transport/Pace.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace
{

constexpr auto Turn = 4ms;

// Requests that leave as soon as the pace allows, within a stretch that begins with a full burst; past `limit` it
// stops counting.
int64_t GreedyCount(TPace& pace, TPace::TClock::time_point start, TPace::TClock::duration stretch, int64_t limit)
{
    int64_t count = 0;
    for (auto now = start; now <= start + stretch && count <= limit; now = std::max(now, pace.NextOne()))
    {
        pace.Take(now);
        ++count;
    }
    return count;
}

// Also where a millisecond does not split evenly into the clock's ticks.
TEST(Pace, NoStretchTakesMoreThanThePaceAndOneBurst)
{
    for (const int perMillisecond : {1, 3000})
    {
        const int perTurn = perMillisecond * 4;
        TPace pace(perTurn, Turn);
        const auto start = TPace::TClock::time_point(24h);
        // Enough requests that a share rounded down by a fraction of a tick shows.
        const int64_t milliseconds = std::max<int64_t>(30'000 / perMillisecond, 1);
        const int64_t allowed = perTurn + milliseconds * perMillisecond;
        const int64_t count = GreedyCount(pace, start, std::chrono::milliseconds(milliseconds), allowed);
        EXPECT_LE(count, allowed) << perMillisecond << " a millisecond";
        EXPECT_GE(count, allowed * 95 / 100) << perMillisecond << " a millisecond";
    }
}

// A whole burst is allowed once the pace has made up for every request, and one request as soon as it has for one.
TEST(Pace, ABurstComesBackWholeOnlyOnceThePaceHasMadeUpForIt)
{
    TPace pace(8, Turn);
    const auto start = TPace::TClock::time_point(24h);
    EXPECT_LE(pace.NextBurst(), start);
    for (int request = 0; request < 8; ++request)
    {
        ASSERT_LE(pace.NextOne(), start) << request;
        pace.Take(start);
    }
    EXPECT_EQ(pace.NextOne(), start + 500us);
    EXPECT_EQ(pace.NextBurst(), start + Turn);
    pace.Take(start + 1ms);
    EXPECT_EQ(pace.NextOne(), start + 1ms);
    EXPECT_EQ(pace.NextBurst(), start + Turn + 500us);

    // Also at the highest pace, where a request's share of the time is below one tick of the clock.
    TPace fastest(4 << 20, Turn);
    fastest.Take(start);
    EXPECT_GT(fastest.NextBurst(), start);
}

} // namespace
