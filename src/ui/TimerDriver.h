// Makes the deadline queue follow real time for as long as the driver lives.
#pragma once

#include "protocol/Timers.h"

#include <QElapsedTimer>
#include <QTimer>

namespace Ui
{

class TTimerDriver : private Intp::TTimerQueue::TClock
{
public:
    TTimerDriver();
    ~TTimerDriver() override;

private:
    Intp::TDuration Now() const override;
    void WakeAfter(Intp::TDuration delay) override;

    QElapsedTimer m_Clock;
    QTimer m_Alarm;
};

} // namespace Ui
