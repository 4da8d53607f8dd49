#include "pages/redundancy_security/MstpPortPages.h"

#include "pages/redundancy_security/ModuleMSTPXstInfo.h"
#include "pages/redundancy_security/SpanningTreePorts.h"
#include "protocol/sessions/Mstp.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

using TPorts = TSpanningTreePorts;

enum
{
    PriorityColumn = 1,
    CostColumn,
    // Only in the common tree:
    P2pColumn = 4,
    EdgeColumn = 6,
    NonStpColumn = 8
};

std::vector<TColumn> ColumnsWith(std::initializer_list<TColumn> own)
{
    std::vector<TColumn> columns{TColumn::Fixed("Port No."), TPorts::PriorityColumn(), TPorts::AutoCostColumn(),
                                 TColumn::Fixed("Path Cost-Oper")};
    columns.insert(columns.end(), own);
    return columns;
}

TValues CommonRowOf(const TMstpPort& port)
{
    return {port.Priority,           port.AdminPathCost, port.OperPathCost,        port.AdminP2p,
            TruthText(port.OperP2p), port.AdminEdge,     TruthText(port.OperEdge), port.AdminNonStp};
}

TValues InstanceRowOf(const TMstpInstancePort& port)
{
    const TChoices roles{"DisabledPort",   "AlternatePort", "BackupPort", "RootPort",
                         "DesignatedPort", "MasterPort",    "NonStpPort"};
    return {port.Priority, port.AdminPathCost, port.OperPathCost, PortStateText(port.State),
            CodeText(roles, port.Role)};
}

template <class TEntry>
constexpr TEntry Defaults{.AdminPathCost = TPorts::DefaultCost, .Priority = TPorts::DefaultPriority};

template <class TEntry>
TEntry CostAndPriorityOf(const TValues& row)
{
    return {.AdminPathCost = static_cast<uint32_t>(row[CostColumn].Number),
            .Priority = static_cast<int>(row[PriorityColumn].Number)};
}

TMstpPort CommonEntryOf(const TValues& row)
{
    auto entry = CostAndPriorityOf<TMstpPort>(row);
    entry.AdminP2p = static_cast<int>(row[P2pColumn].Number);
    entry.AdminEdge = row[EdgeColumn].Number != 0;
    entry.AdminNonStp = row[NonStpColumn].Number != 0;
    return entry;
}

} // namespace

TMstpPortPage::TMstpPortPage(TScope scope)
    : TNativePage(scope == TScope::CommonTree ? "MSTP Port" : "MSTP Instance Port",
                  scope == TScope::CommonTree ? TReadPlan::Of<TSessionPortNameGet, TSessionMSTPPortGet>()
                                              : TReadPlan::Of<TSessionPortNameGet, TSessionMSTPXstPortGet>()),
      m_Scope(scope)
{
    Column content;
    if (scope == TScope::CommonTree)
    {
        m_Ports = new TPorts(
            ColumnsWith({TPorts::P2pColumn("P2P-Admin"), TColumn::Fixed("P2P-Oper"), TPorts::EdgeColumn("Edge-Admin"),
                         TColumn::Fixed("Edge-Oper"), TPorts::NonStpColumn("Admin Non Stp")}),
            PriorityColumn);
        m_Ports->Table().resizeColumnsToContents(); // with the usual air, nine columns do not fit the page
    }
    else
    {
        m_Ports = new TPorts(ColumnsWith({TColumn::Fixed("State"), TColumn::Fixed("Role")}), PriorityColumn);
        m_Ports->StepsByHeader = false;
        TChoices instances = MstpInstanceChoices();
        instances.emplace(instances.begin(), 0, "CIST");
        m_Instance = new TComboBox(instances, [this] { EventOnInstanceChange(); });
        content.Add(Form{{"Instance:", m_Instance}});
    }
    content.Add(m_Ports).Add(Buttons{m_Apply}).Fill(this);
}

// Applying the defaults would overwrite every port, so they are only shown.
void TMstpPortPage::Fill(const TDevice* device)
{
    const bool showsDevice = m_Scope == TScope::CommonTree ? ShowCommonTree(device) : ShowInstance(device);
    m_Ports->Enable(showsDevice);
    m_Apply->setEnabled(showsDevice && IsWritable());
}

bool TMstpPortPage::ShowCommonTree(const TDevice* device)
{
    const auto record = RecordOr<TPropertyMSTPPort>(device);
    m_Ports->Show(device, record.Enabled ? record.Ports : std::vector<TMstpPort>(), Defaults<TMstpPort>, CommonRowOf);
    return record.Enabled;
}

bool TMstpPortPage::ShowInstance(const TDevice* device)
{
    const auto record = RecordOr<TPropertyMSTPXstPort>(device);
    m_Instance->SetCode(device ? device->GetProperty<TPropertyMSTPXstPort>().Instance : 0);
    m_Instance->setEnabled(record.Enabled);
    m_Ports->Show(device, record.Enabled ? record.Ports : std::vector<TMstpInstancePort>(), Defaults<TMstpInstancePort>,
                  InstanceRowOf);
    return record.Enabled;
}

// The instance page can show the common tree, but only that tree's own page writes it.
bool TMstpPortPage::IsWritable() const
{
    return m_Scope == TScope::CommonTree || m_Instance->currentIndex() > 0;
}

void TMstpPortPage::EventOnInstanceChange()
{
    m_Apply->setEnabled(IsWritable());
    ApplySelected<TSessionMSTPXstPortInfoSet>({m_Instance->Code()});
}

void TMstpPortPage::EventOnApplyClick()
{
    if (m_Scope == TScope::CommonTree)
        ApplySelected<TSessionMSTPPortSet>({{m_Ports->Entries(CommonEntryOf)}});
    else
        ApplySelected<TSessionMSTPXstPortSet>(
            {{m_Ports->Entries(CostAndPriorityOf<TMstpInstancePort>)}, m_Instance->Code()});
}
