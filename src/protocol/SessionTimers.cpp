#include "protocol/SessionTimers.h"

#include <utility>

namespace Intp
{

void TSessionTimers::CreateTimer(TSession& session, TDuration interval)
{
    m_SessionTimers.try_emplace(&session, session, interval == TDuration::zero() ? DefaultInterval : interval);
}

void TSessionTimers::DeleteTimer(TSession& session)
{
    const auto found = m_SessionTimers.find(&session);
    if (found == m_SessionTimers.end())
        return;
    StopAwaiting(found->second);
    m_SessionTimers.erase(found);
}

void TSessionTimers::EnableTimer(TSession& session, bool enable)
{
    const auto found = m_SessionTimers.find(&session);
    if (found == m_SessionTimers.end())
        return;
    TEntry& entry = found->second;
    StopAwaiting(entry);
    entry.Timer.Stop();
    if (!enable)
        return;
    if (const TTicket ticket = session.GetLastRequest(); ticket != 0 && !HasLeft(ticket))
    {
        entry.Awaited = ticket;
        m_Awaiting.emplace(ticket, &entry);
    }
    else
    {
        entry.Timer.Start(entry.Interval);
    }
}

void TSessionTimers::ExtendTimer(TSession& session)
{
    const auto found = m_SessionTimers.find(&session);
    if (found == m_SessionTimers.end())
        return;
    found->second.Interval = FlashInterval;
    if (found->second.Awaited == 0)
        found->second.Timer.Start(FlashInterval);
}

void TSessionTimers::OnLeft(TTicket first, TTicket last)
{
    const auto end = m_Awaiting.upper_bound(last);
    for (auto awaiting = m_Awaiting.lower_bound(first); awaiting != end; awaiting = m_Awaiting.erase(awaiting))
    {
        TEntry& entry = *awaiting->second;
        entry.Awaited = 0;
        entry.Timer.Start(entry.Interval);
    }
}

void TSessionTimers::StopAwaiting(TEntry& entry)
{
    if (entry.Awaited != 0)
        m_Awaiting.erase(std::exchange(entry.Awaited, 0));
}

} // namespace Intp
