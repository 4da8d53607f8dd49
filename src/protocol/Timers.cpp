#include "protocol/Timers.h"

#include "protocol/Session.h"

#include <algorithm>

namespace Intp
{

TTimerQueue& Timers()
{
    // Never destroyed: timers with static lifetime may outlive anything else.
    static auto* const queue = new TTimerQueue;
    return *queue;
}

void TTimerQueue::SetClock(TClock* clock)
{
    const TDuration now = Now();
    m_Clock = clock;
    m_Offset += now - Now();
    SetAlarm();
}

TDuration TTimerQueue::Now() const
{
    return m_Clock ? m_Clock->Now() + m_Offset : m_Offset;
}

void TTimerQueue::RunDue()
{
    const TDuration now = Now();
    while (!m_Deadlines.empty() && m_Deadlines.begin()->first <= now)
    {
        // A tick may open a dialog, whose event loop must go on serving the other timers.
        SetAlarm();
        FireFirst();
    }
    SetAlarm();
}

void TTimerQueue::Advance(TDuration span)
{
    const TDuration end = Now() + span;
    const auto skipTo = [this](TDuration moment) { m_Offset += std::max(moment - Now(), TDuration::zero()); };
    while (!m_Deadlines.empty() && m_Deadlines.begin()->first <= end)
    {
        skipTo(m_Deadlines.begin()->first);
        FireFirst();
    }
    skipTo(end);
    SetAlarm();
}

TTimerQueue::TDeadlines::iterator TTimerQueue::Add(TTimer& timer, TDuration delay)
{
    const TDuration deadline = Now() + delay;
    const auto entry = m_Deadlines.emplace_hint(m_Deadlines.end(), deadline, &timer);
    if (!m_Alarm || deadline < *m_Alarm)
        SetAlarm();
    return entry;
}

void TTimerQueue::FireFirst()
{
    TTimer& timer = *m_Deadlines.begin()->second;
    timer.Stop();
    if (timer.m_Period)
        timer.m_Entry = Add(timer, *timer.m_Period);
    const std::function<void()> tick = timer.m_Tick; // a copy, since the tick may destroy its timer
    // A tick is the station's own, also when it comes in a dialog's loop that a press has opened.
    const TAskedBy asker(TAsker::Station);
    tick();
}

void TTimerQueue::SetAlarm()
{
    m_Alarm.reset();
    if (m_Deadlines.empty())
        return;
    m_Alarm = m_Deadlines.begin()->first;
    if (m_Clock)
        m_Clock->WakeAfter(std::max(*m_Alarm - Now(), TDuration::zero()));
}

void TTimer::Start(TDuration interval)
{
    interval = std::max(interval, TDuration(1));
    StartOnce(interval);
    m_Period = interval;
}

void TTimer::StartOnce(TDuration delay)
{
    Stop();
    m_Period.reset();
    m_Entry = Timers().Add(*this, delay);
}

void TTimer::Stop()
{
    if (m_Entry)
        Timers().m_Deadlines.erase(*m_Entry);
    m_Entry.reset();
}

} // namespace Intp
