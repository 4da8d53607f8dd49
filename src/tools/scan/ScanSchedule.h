// When the configuration scan starts by itself: after every sixty minutes, or once a day.
#pragma once

#include "protocol/Timers.h"
#include "tools/ToolSettings.h"

#include <QDateTime>

using TWallClock = std::function<QDateTime()>;

class TScanSchedule
{
public:
    // tryScan returns false when no scan can start now. An hourly scan then follows at the first minute when it can;
    // a daily one is left out.
    TScanSchedule(const TScanSettings& settings, TWallClock clock, std::function<bool()> tryScan);

    void SetRunning(bool running);
    void RestartHour() { m_HourTicks = 0; }

private:
    void EventOnMinute();
    bool PassesDailyTime();

    const TScanSettings& m_Settings;
    const TWallClock m_Clock;
    const std::function<bool()> m_TryScan;
    int m_HourTicks = 0;
    QDateTime m_LastLook;
    QDateTime m_LastDue;
    Intp::TTimer m_Minute{[this] { EventOnMinute(); }};
};
