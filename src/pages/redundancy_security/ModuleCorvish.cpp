#include "pages/redundancy_security/ModuleCorvish.h"

#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int EnableColumn = 0;
constexpr int NotRoot = 0;

QString SwitchText(bool enabled)
{
    return enabled ? "Enable" : "Disable";
}

QString StateText(const TPropertyRedundancyCorvish& record, int port)
{
    const QStringList texts{"INACTIVE", "LINKDOWN", "FORWARDING", "BLOCKING"};
    return texts.value(port < std::ssize(record.PortStates) ? record.PortStates[port] : 0, texts.front());
}

} // namespace

TModuleCorvish::TModuleCorvish()
    : TNativePage("Vellock", TReadPlan::Of<TSessionRedundancyGet, TSessionRedundancyCorvishGet>()
                                 .ReadBackAfter<TSessionRedundancyCorvishSet>())
{
    m_ListView->OnSelectionChanged = [this] { EventOnListViewSelectItem(); };
    Column{Form{{"&Root:", m_RootComboBox}}, m_ListView, Form{{m_PortLabel, m_PortComboBox}},
           Buttons{ApplyButton([this] { EventOnApplyClick(); })}}
        .Fill(this);
}

void TModuleCorvish::Fill(const TDevice* device)
{
    m_Guard.Follow(device);
    const auto record = RecordOr<TPropertyRedundancyCorvish>(device);
    const TPortLayout layout = record.Valid ? TPortLayout::Numbered(device) : TPortLayout();
    m_RootComboBox->SetCode(record.Root < m_RootComboBox->count() ? record.Root : NotRoot);
    m_PortCount = layout.EntryCount();
    m_Listed = layout.Members(record.PortMemberMask.IsEmpty() ? layout.Maskable().Mask() : record.PortMemberMask);

    m_EnableMask = {};
    TRows rows;
    for (const TPort& port : m_Listed)
    {
        const bool enabled = record.PortEnableMask.Has(port.Index);
        m_EnableMask.Set(port.Index, enabled);
        rows.push_back(
            {SwitchText(enabled), PortCaption(static_cast<int>(rows.size())), StateText(record, port.Index)});
    }
    m_ListView->SetRows(std::move(rows));
}

void TModuleCorvish::EventOnListViewSelectItem()
{
    const std::optional<int> row = m_ListView->SelectedRow();
    m_PortLabel->setText(row ? PortCaption(*row) : "Port:");
    m_PortComboBox->SetCode(row && m_EnableMask.Has(m_Listed[*row].Index));
}

void TModuleCorvish::EventOnPortChange()
{
    const std::optional<int> row = m_ListView->SelectedRow();
    if (!row)
        return;
    const bool enabled = m_PortComboBox->Code() == 1;
    m_EnableMask.Set(m_Listed[*row].Index, enabled);
    m_ListView->SetText(*row, EnableColumn, SwitchText(enabled));
}

void TModuleCorvish::EventOnApplyClick()
{
    if (m_RootComboBox->Code() != NotRoot && !m_Guard.AllowsSwitchingOn())
        return m_RootComboBox->SetCode(NotRoot);
    ApplySelected<TSessionRedundancyCorvishSet>({m_RootComboBox->Code(), m_EnableMask, m_PortCount});
}
