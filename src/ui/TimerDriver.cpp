#include "ui/TimerDriver.h"

#include <algorithm>

namespace Ui
{

TTimerDriver::TTimerDriver()
{
    m_Clock.start();
    m_Alarm.setSingleShot(true);
    m_Alarm.setTimerType(Qt::PreciseTimer);
    // A single-shot timer is stopped before it fires, so it can fire again while a tick waits in a dialog.
    QObject::connect(&m_Alarm, &QTimer::timeout, [] { Intp::Timers().RunDue(); });
    Intp::Timers().SetClock(this);
}

TTimerDriver::~TTimerDriver()
{
    Intp::Timers().SetClock(nullptr);
}

Intp::TDuration TTimerDriver::Now() const
{
    return Intp::TDuration(m_Clock.elapsed());
}

void TTimerDriver::WakeAfter(Intp::TDuration delay)
{
    // QTimer counts in 32 bits; an early alarm finds nothing due and is set again.
    m_Alarm.start(std::clamp<Intp::TDuration>(delay, {}, std::chrono::hours(24)));
}

} // namespace Ui
