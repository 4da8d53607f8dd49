// How many requests may leave, and when: so many a millisecond, with a burst of a turn's worth at a time.
#pragma once

#include <algorithm>
#include <chrono>

// Over any stretch of time no more requests leave than the stretch allows at the pace, and one burst. It reads no
// clock, so that its time can be stepped.
class TPace
{
public:
    using TClock = std::chrono::steady_clock;

    TPace(int requestsPerTurn, TClock::duration turn)
        : m_Spacing((turn + TClock::duration(requestsPerTurn - 1)) / requestsPerTurn),
          m_Tolerance(m_Spacing * (requestsPerTurn - 1))
    {}

    // When one request may leave, and when a whole burst may.
    TClock::time_point NextOne() const { return m_Due - m_Tolerance; }
    TClock::time_point NextBurst() const { return m_Due; }
    // A request leaves at `now`, which must not be before NextOne.
    void Take(TClock::time_point now) { m_Due = std::max(m_Due, now) + m_Spacing; }

private:
    // The time that one request takes of the pace, rounded up so that a pace that the clock cannot split evenly is
    // not exceeded; and how far a burst may run ahead of it.
    const TClock::duration m_Spacing;
    const TClock::duration m_Tolerance;
    // By then the pace has made up for every request that has left.
    TClock::time_point m_Due;
};
