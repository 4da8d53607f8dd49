#include "pages/redundancy_security/ModuleRedundancyRstpInfo.h"

#include "pages/redundancy_security/SpanningTreePorts.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Rstp.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

QStringList RootTexts(const TPropertyRedundancyRstpInfo& info)
{
    QString id;
    for (const uint8_t byte : info.RootBridgeId)
        id += QString::asprintf("%02X", byte);
    return {id,
            QString::number(info.RootPriority),
            info.RootPort == TPropertyRedundancyRstpInfo::IsRoot ? "Root" : PortCaption(info.RootPort),
            QString::number(info.RootPathCost),
            QString::number(info.RootMaxAge),
            QString::number(info.RootHelloTime),
            QString::number(info.RootForwardDelay)};
}

TRows RowsOf(const TPortLayout& layout, const std::vector<TRstpPortInfo>& entries)
{
    const TChoices roles{"Disabled", "Root", "Designated", "Alternated", "Backup", "Non Stp", "Unknown"};
    TRows rows;
    for (const TPort& port : layout)
    {
        if (port.Index >= std::ssize(entries))
            break;
        const TRstpPortInfo& entry = entries[port.Index];
        rows.push_back({PortCaption(port.Row), TCell::Number(entry.PathCost), TCell::Number(entry.Priority),
                        TruthText(entry.OperP2p), TruthText(entry.OperEdge), TruthText(entry.StpNeighbor),
                        PortStateText(entry.State), CodeText(roles, entry.Role)});
    }
    return rows;
}

} // namespace

TModuleRedundancyRstpInfo::TModuleRedundancyRstpInfo()
    : TNativePage("RSTP Information", TReadPlan::Of<TSessionPortNameGet, TSessionRedundancyRstpInfoGet>())
{
    m_Root =
        new TValuePanel("Root Bridge Information", {"Bridge ID:", "Root Priority:", "Root Port:", "Root Path Cost:",
                                                    "Max Age Time:", "Hello Time:", "Forward Delay Time:"});
    m_List = new TTable("Ports",
                        {"Port", "Path Cost", "Port Priority", "OperP2P", "OperEdge", "STP Neighbor", "State", "Role"});
    m_List->SortWithColumnDirections();
    m_List->AlignRight(1, 2);
    m_List->resizeColumnsToContents(); // with the usual air, eight columns do not fit the page
    Column{m_Root, Heading("Port Information"), m_List}.Fill(this);
}

void TModuleRedundancyRstpInfo::Fill(const TDevice* device)
{
    const auto* info = ValidRecord<TPropertyRedundancyRstpInfo>(device);
    setEnabled(info != nullptr);
    if (info && info->Running)
    {
        m_Root->Show(RootTexts(*info));
        m_List->SetRows(RowsOf(TPortLayout::NamedOrNumbered(device), info->Ports));
        return;
    }
    m_Root->ShowInAll(info ? "N/A" : "");
    m_List->Clear();
}
