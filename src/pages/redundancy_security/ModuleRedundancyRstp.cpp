#include "pages/redundancy_security/ModuleRedundancyRstp.h"

#include "pages/redundancy_security/SpanningTreePorts.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Rstp.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

using TPorts = TSpanningTreePorts;

enum
{
    CostColumn = 1,
    PriorityColumn,
    P2pColumn,
    EdgeColumn,
    NonStpColumn
};

TValues RowOf(const TRstpPort& port)
{
    return {port.PathCost, port.Priority, port.AdminP2p, port.AdminEdge, port.AdminNonStp};
}

TRstpPort EntryOf(const TValues& row)
{
    return {.PathCost = static_cast<uint32_t>(row[CostColumn].Number),
            .Priority = static_cast<int>(row[PriorityColumn].Number),
            .AdminP2p = static_cast<int>(row[P2pColumn].Number),
            .AdminEdge = row[EdgeColumn].Number != 0,
            .AdminNonStp = row[NonStpColumn].Number != 0};
}

} // namespace

TModuleRedundancyRstp::TModuleRedundancyRstp()
    : TNativePage("RSTP Settings",
                  TReadPlan::Of<TSessionPortNameGet, TSessionRedundancySringGet, TSessionRedundancyCSringGet,
                                TSessionRedundancyGet, TSessionRedundancyRstpGet>()
                      .ReadBackAfter<TSessionRedundancyRstpSet>())
{
    m_BridgePanel = Column{Heading("Bridge Configuration:"),
                           Form{{"&Priority:", Row{m_Bridge.Priority, BridgePriorityRange.Hint()}},
                                {"&Max Age Time:", Row{m_Bridge.Age, MaxAgeRange.Hint()}},
                                {"&Hello Time:", Row{m_Bridge.Hello, HelloTimeRange.Hint()}},
                                {"&Forward Delay Time:", Row{m_Bridge.Delay, ForwardDelayRange.Hint()}}}}
                        .ToWidget();
    m_Ports = new TPorts({TColumn::Fixed("Port No."), TPorts::CostColumn(), TPorts::PriorityColumn(),
                          TPorts::P2pColumn("Admin P2P"), TPorts::EdgeColumn("Admin Edge"),
                          TPorts::NonStpColumn("Admin Non STP")},
                         PriorityColumn);
    Column{Form{{"&RSTP Mode:", m_Mode}}, m_BridgePanel, m_PortLabel, m_Ports,
           Buttons{ApplyButton([this] { EventOnApplyClick(); })}}
        .Fill(this);
}

bool TModuleRedundancyRstp::RunsRing(const TDevice* device)
{
    if (device && ReportsCentralRing(device->GetType()))
        return RecordOr<TPropertyRedundancyCSring>(device).Enabled;
    return RecordOr<TPropertyRedundancySring>(device).Enabled;
}

void TModuleRedundancyRstp::Fill(const TDevice* device)
{
    m_Guard.Follow(device);
    const auto* record = m_Exclusive && RunsRing(device) ? nullptr : ValidRecord<TPropertyRedundancyRstp>(device);
    m_Mode->SetCode(record && record->Enabled);
    m_Bridge.Show(record
                      ? TBridgeSettings{record->BridgePriority, record->MaxAge, record->HelloTime, record->ForwardDelay}
                      : TBridgeSettings());
    m_Ports->Show(device, record ? record->Ports : std::vector<TRstpPort>(),
                  {.PathCost = TPorts::DefaultCost, .Priority = TPorts::DefaultPriority}, RowOf);
    EventOnModeChange();
}

void TModuleRedundancyRstp::EventOnModeChange()
{
    const bool enabled = m_Mode->Code() == 1;
    m_BridgePanel->setEnabled(enabled);
    m_PortLabel->setEnabled(enabled);
    m_Ports->Enable(enabled);
}

void TModuleRedundancyRstp::EventOnApplyClick()
{
    const TBridgeSettings bridge = m_Bridge.Read();
    if (!bridge.Check())
        return;
    const bool enabled = m_Mode->Code() == 1;
    if (enabled && !m_Guard.AllowsSwitchingOn())
        return m_Mode->SetCode(0);
    ApplySelected<TSessionRedundancyRstpSet>({.Enabled = enabled,
                                              .BridgePriority = bridge.Priority,
                                              .MaxAge = bridge.MaxAge,
                                              .HelloTime = bridge.HelloTime,
                                              .ForwardDelay = bridge.ForwardDelay,
                                              .Ports = m_Ports->Entries(EntryOf)});
}
