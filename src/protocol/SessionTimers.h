// The timer half of the session callback, on the deadline queue. A host adds sending and reporting.
#pragma once

#include "protocol/Session.h"

#include <map>
#include <unordered_map>

namespace Intp
{

// A session's interval counts from when its last request has left the station, so that a request that waits in a
// long send queue is not taken for lost. A host whose requests leave at once gives no tickets.
class TSessionTimers : public TSessionCallback
{
public:
    static constexpr TDuration DefaultInterval{60'000};
    static constexpr TDuration FlashInterval{600'000};

    void CreateTimer(TSession& session, TDuration interval) final;
    void DeleteTimer(TSession& session) final;
    void EnableTimer(TSession& session, bool enable) final;
    void ExtendTimer(TSession& session) final;

    // Whether a session's timer waits for its request to leave.
    bool AwaitsDeparture() const { return !m_Awaiting.empty(); }

protected:
    // The host tells of every ticket that it gave once its request has left, or has been discarded. HasLeft holds
    // for a ticket from when it is told at the latest.
    void OnLeft(TTicket first, TTicket last);

private:
    struct TEntry
    {
        TEntry(TSession& session, TDuration interval) : Timer([&session] { session.Expire(); }), Interval(interval) {}

        TTimer Timer;
        TDuration Interval;
        TTicket Awaited = 0; // the request whose leaving starts the timer
    };

    void StopAwaiting(TEntry& entry);

    std::unordered_map<const TSession*, TEntry> m_SessionTimers;
    std::map<TTicket, TEntry*> m_Awaiting;
};

} // namespace Intp
