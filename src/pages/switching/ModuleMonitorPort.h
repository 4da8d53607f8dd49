// The pages that show each port's traffic counters: six on the first device generation, nine on the second.
#pragma once

#include "pages/NativePage.h"
#include "protocol/sessions/Monitoring.h"
#include "ui/Table.h"

template <class TCountersGet, class TCountersClear>
class TPortStatisticsPage final : public TNativePage
{
public:
    TPortStatisticsPage();

private:
    // It also leaves placeholder ports out.
    static constexpr bool IsSecond = std::is_same_v<TCountersGet, Intp::TSessionMonitorPort2Get>;

    static TReadPlan Plan();
    void Fill(const Intp::TDevice* device) override;

    Ui::TTable* m_List;
};

using TModuleMonitorPort = TPortStatisticsPage<Intp::TSessionMonitorPortGet, Intp::TSessionMonitorPortClear>;
using TModuleMonitorPort2 = TPortStatisticsPage<Intp::TSessionMonitorPort2Get, Intp::TSessionMonitorPort2Clear>;
