#include "tools/scan/ScanSchedule.h"

namespace
{

constexpr int MinutesPerHour = 60;

} // namespace

TScanSchedule::TScanSchedule(const TScanSettings& settings, TWallClock clock, std::function<bool()> tryScan)
    : m_Settings(settings), m_Clock(std::move(clock)), m_TryScan(std::move(tryScan))
{}

void TScanSchedule::SetRunning(bool running)
{
    if (!running)
        m_Minute.Stop();
    else if (!m_Minute.IsRunning())
    {
        m_LastLook = m_Clock();
        m_Minute.Start(std::chrono::minutes(1));
    }
}

void TScanSchedule::EventOnMinute()
{
    const bool isDailyTime = PassesDailyTime();
    if (m_Settings.EveryHour)
    {
        if (++m_HourTicks >= MinutesPerHour && m_TryScan())
            RestartHour();
    }
    else if (isDailyTime)
        m_TryScan();
}

// Ticks drift, so a minute can be seen twice or not at all; what counts is that the due time lies between two looks.
bool TScanSchedule::PassesDailyTime()
{
    const QDateTime now = m_Clock();
    const QDateTime lastLook = std::exchange(m_LastLook, now);
    const QTime time(m_Settings.DailyTime.hour(), m_Settings.DailyTime.minute());
    const QDateTime due(time <= now.time() ? now.date() : now.date().addDays(-1), time);
    return lastLook < due && due <= now && std::exchange(m_LastDue, due) != due;
}
