// The timer half of the session callback, on the deadline queue. A host adds sending and reporting.
#pragma once

#include "protocol/Session.h"

#include <unordered_map>

namespace Intp
{

class TSessionTimers : public TSessionCallback
{
public:
    static constexpr TDuration DefaultInterval{60'000};
    static constexpr TDuration FlashInterval{600'000};

    void CreateTimer(TSession& session, TDuration interval) final;
    void DeleteTimer(TSession& session) final;
    void EnableTimer(TSession& session, bool enable) final;
    void ExtendTimer(TSession& session) final;

private:
    struct TEntry
    {
        TEntry(TSession& session, TDuration interval) : Timer([&session] { session.Expire(); }), Interval(interval) {}

        TTimer Timer;
        TDuration Interval;
    };

    std::unordered_map<const TSession*, TEntry> m_SessionTimers;
};

} // namespace Intp
