#include "pages/switching/ModuleMonitorPort.h"

#include "pages/PortLayout.h"
#include "pages/PortTexts.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int FirstCounterColumn = 4;

std::vector<uint32_t> CountersOf(const TPropertyMonitorPortEntry& port)
{
    return {port.TxGood, port.TxBad, port.RxGood, port.RxBad, port.TxAbort, port.Collision};
}

std::vector<uint32_t> CountersOf(const TPropertyMonitorPort2Entry& port)
{
    std::vector<uint32_t> counters = CountersOf(static_cast<const TPropertyMonitorPortEntry&>(port));
    counters.insert(counters.end(), {port.Dropped, port.RxBcast, port.RxMcast});
    return counters;
}

} // namespace

template <class TCountersGet, class TCountersClear>
TReadPlan TPortStatisticsPage<TCountersGet, TCountersClear>::Plan()
{
    TReadPlan plan = TReadPlan::Chain<TSessionPortStatusGet, TCountersGet>();
    if (IsSecond)
        plan.OnFull<TSessionPortNameGet, TSessionPortStatusGet>().template OnPlain<TSessionPortNameGet, TCountersGet>();
    return plan;
}

template <class TCountersGet, class TCountersClear>
TPortStatisticsPage<TCountersGet, TCountersClear>::TPortStatisticsPage() : TNativePage("Port Statistics", Plan())
{
    QStringList titles{"Port",   "Type",    "Link",   "State",    "TX Good",
                       "TX Bad", "RX Good", "RX Bad", "TX Abort", "Collision"};
    if (IsSecond)
        titles += {"Dropped", "RX Bcast", "RX Mcast"};
    m_List = new TTable("Ports", titles);
    m_List->SortWithColumnDirections();
    m_List->AlignRight(FirstCounterColumn, static_cast<int>(titles.size()) - FirstCounterColumn);
    Column{m_List, Buttons{ClearButton<TCountersClear>()}}.Fill(this);
}

template <class TCountersGet, class TCountersClear>
void TPortStatisticsPage<TCountersGet, TCountersClear>::Fill(const TDevice* device)
{
    const auto statuses = RecordOr<TPropertyPortStatus>(device).Entries;
    const auto counters = RecordOr<typename TCountersGet::TProperty>(device).Entries;
    TRows rows;
    for (const TPort& port : IsSecond ? TPortLayout::NamedOrNumbered(device) : TPortLayout::Numbered(device))
    {
        if (port.Index >= std::ssize(statuses) || port.Index >= std::ssize(counters))
            break;
        const TPropertyPortStatusEntry& status = statuses[port.Index];
        rows.push_back({PortCaption(port.Row), PortTypeText(status.PortType), status.LinkUp ? "Up" : "Down",
                        status.Enabled ? "Enable" : "Disable"});
        for (const uint32_t counter : CountersOf(counters[port.Index]))
            rows.back().Cells.push_back(TCell::Number(counter));
    }
    m_List->SetRows(std::move(rows));
}

template class TPortStatisticsPage<TSessionMonitorPortGet, TSessionMonitorPortClear>;
template class TPortStatisticsPage<TSessionMonitorPort2Get, TSessionMonitorPort2Clear>;
