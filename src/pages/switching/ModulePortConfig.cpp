#include "pages/switching/ModulePortConfig.h"

#include "pages/PortLayout.h"
#include "pages/PortTexts.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    NameColumn,
    StateColumn,
    DuplexColumn,
    FlowColumn,
    SecurityColumn,
    PortColumn // not shown
};

TChoices FlowChoices(const TDevice* device)
{
    if (device && HasPlainFlowControl(device->GetType(), device->GetPortNum()))
        return {"Disable", "Enable"};
    return {"Disable", "Symmetric", "Asymmetric"};
}

// In the order of their captions, which is also the order on the wire.
std::vector<TValues> RowsOf(const TPortLayout& layout, const TPropertyPortConfig& config)
{
    std::vector<TPort> ports = layout.Ports();
    std::ranges::sort(ports, {}, [](const TPort& port) { return std::pair(port.Name.toLower(), port.Entry); });
    std::vector<TValues> rows;
    for (const TPort& port : ports)
    {
        const TPortSettings& entry = config.Entries[port.Entry];
        rows.push_back({port.Name, entry.Enabled, entry.SpeedDuplex, entry.FlowControl, entry.Security, entry.Port});
    }
    return rows;
}

// Each placeholder is sent as one more copy of the first row.
TPortConfigRequest RequestOf(const std::vector<TValues>& rows, int entryCount)
{
    TPortConfigRequest request;
    for (const TValues& row : rows)
        request.Entries.push_back({.Port = static_cast<int>(row[PortColumn].Number),
                                   .Enabled = row[StateColumn].Number == 1,
                                   .SpeedDuplex = static_cast<int>(row[DuplexColumn].Number),
                                   .FlowControl = static_cast<int>(row[FlowColumn].Number),
                                   .Security = row[SecurityColumn].Number == 1});
    request.Entries.resize(entryCount, TPortSettings(request.Entries.front()));
    return request;
}

} // namespace

TModulePortConfig::TModulePortConfig()
    : TNativePage("Port Configuration",
                  TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet>().ReadBackAfter<TSessionPortConfigSet>())
{
    m_Table = new TEditTable("Ports", {TColumn::FixedDeviceText("Port No."),
                                       TColumn::Choice("State", "&State:", {"Disable", "Enable"}),
                                       TColumn::Choice("Speed/Duplex", "Speed/&Duplex:", SpeedDuplexChoices()),
                                       TColumn::Choice("Flow Control", "&Flow Control:", FlowChoices(nullptr)),
                                       TColumn::Choice("Security", "S&ecurity:", {"Disable", "Enable"})});
    Column{m_Table, Buttons{m_Apply}}.Fill(this);
}

void TModulePortConfig::Fill(const TDevice* device)
{
    const TPortLayout layout = TPortLayout::Configured(device);
    m_EntryCount = layout.EntryCount();
    m_Table->SetChoices(FlowColumn, FlowChoices(device));
    m_Table->SetColumnShown(SecurityColumn, !device || HasPortSecurity(device->GetType()));
    m_Table->SetRows(RowsOf(layout, RecordOr<TPropertyPortConfig>(device)));
    m_Apply->setEnabled(!layout.IsEmpty());
}

void TModulePortConfig::EventOnApplyClick()
{
    ApplySelected<TSessionPortConfigSet>(RequestOf(m_Table->Rows(), m_EntryCount));
}
