#include "protocol/SessionTimers.h"

namespace Intp
{

void TSessionTimers::CreateTimer(TSession& session, TDuration interval)
{
    m_SessionTimers.try_emplace(&session, session, interval == TDuration::zero() ? DefaultInterval : interval);
}

void TSessionTimers::DeleteTimer(TSession& session)
{
    m_SessionTimers.erase(&session);
}

void TSessionTimers::EnableTimer(TSession& session, bool enable)
{
    const auto found = m_SessionTimers.find(&session);
    if (found == m_SessionTimers.end())
        return;
    if (enable)
        found->second.Timer.Start(found->second.Interval);
    else
        found->second.Timer.Stop();
}

void TSessionTimers::ExtendTimer(TSession& session)
{
    const auto found = m_SessionTimers.find(&session);
    if (found == m_SessionTimers.end())
        return;
    found->second.Interval = FlashInterval;
    found->second.Timer.Start(FlashInterval);
}

} // namespace Intp
