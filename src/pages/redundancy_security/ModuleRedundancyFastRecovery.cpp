#include "pages/redundancy_security/ModuleRedundancyFastRecovery.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Rstp.h"
#include "ui/Layout.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int PriorityColumn = 1;
constexpr int NotIncluded = 0;

TChoices PriorityChoices(int portCount)
{
    TChoices choices{TChoice(NotIncluded, "Not Included")};
    for (int priority = 1; priority <= portCount; ++priority)
        choices.emplace_back(priority, QString::asprintf("Priority.%02d", priority));
    return choices;
}

} // namespace

TModuleRedundancyFastRecovery::TModuleRedundancyFastRecovery()
    : TNativePage("Fast Recovery Mode", TReadPlan::Of<TSessionRedundancyFastRecoveryGet>())
{
    m_List = new TEditTable(
        "Ports", {TColumn::FixedDeviceText("Port"), TColumn::Choice("Priority", "&Priority:", PriorityChoices(0))});
    Column{m_Active, m_List, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModuleRedundancyFastRecovery::Fill(const TDevice* device)
{
    const TPortLayout layout = TPortLayout::Numbered(device);
    auto record = RecordOr<TPropertyRedundancyFastRecovery>(device);
    record.Priorities.resize(layout.EntryCount(), NotIncluded);
    std::vector<TValues> rows;
    for (const TPort& port : layout)
        rows.push_back({port.Name, record.Priorities[port.Index]});
    m_List->SetChoices(PriorityColumn, PriorityChoices(layout.EntryCount()));
    m_List->SetRows(std::move(rows));
    m_Active->setChecked(record.Active);
    EventOnActiveClick();
}

void TModuleRedundancyFastRecovery::EventOnActiveClick()
{
    m_List->Table().clearSelection();
    m_List->setEnabled(m_Active->isChecked());
}

void TModuleRedundancyFastRecovery::EventOnApplyClick()
{
    std::vector<int> priorities;
    for (const TValues& row : m_List->Rows())
    {
        const int priority = static_cast<int>(row[PriorityColumn].Number);
        if (priority != NotIncluded && std::ranges::count(priorities, priority) > 0)
            return ShowMessage(QString("Duplicated priority %1").arg(priority));
        priorities.push_back(priority);
    }
    ApplySelected<TSessionRedundancyFastRecoverySet>({m_Active->isChecked(), priorities});
}
