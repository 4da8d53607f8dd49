// The one deadline queue behind every timer of the GUI thread: session timeouts, polls, delays and page timers.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>

namespace Intp
{

using TDuration = std::chrono::milliseconds;

class TTimer;

// Without a clock, time moves only through Advance.
class TTimerQueue
{
public:
    // What lets the queue follow real time: a monotonic clock and an alarm that calls RunDue.
    class TClock
    {
    public:
        virtual ~TClock() = default;
        virtual TDuration Now() const = 0;
        // Replaces the alarm that was asked for before.
        virtual void WakeAfter(TDuration delay) = 0;
    };

    void SetClock(TClock* clock);

    // The time since an arbitrary start.
    TDuration Now() const;

    // Fires the timers whose deadline has passed, earliest first.
    void RunDue();

    // Skips time, firing each timer at its own moment.
    void Advance(TDuration span);

private:
    friend class TTimer;
    using TDeadlines = std::multimap<TDuration, TTimer*>;

    TDeadlines::iterator Add(TTimer& timer, TDuration delay);
    void FireFirst();
    void SetAlarm();

    TDeadlines m_Deadlines;
    TClock* m_Clock = nullptr;
    TDuration m_Offset{};
    std::optional<TDuration> m_Alarm;
};

TTimerQueue& Timers();

// A timer may be stopped, restarted or destroyed from inside its own tick.
class TTimer
{
public:
    explicit TTimer(std::function<void()> tick) : m_Tick(std::move(tick)) {}
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;
    ~TTimer() { Stop(); }

    // Ticks at every interval until stopped. Starting a running timer begins a full interval again.
    void Start(TDuration interval);
    void StartOnce(TDuration delay);
    void Stop();
    bool IsRunning() const { return m_Entry.has_value(); }

private:
    friend class TTimerQueue;

    std::function<void()> m_Tick;
    std::optional<TDuration> m_Period;
    std::optional<TTimerQueue::TDeadlines::iterator> m_Entry;
};

} // namespace Intp
