#include "pages/switching/ModuleMVR.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Igmp.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Vlan.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    NameColumn,
    TypeColumn,
    LeaveColumn,
    PortColumn // not shown
};

std::vector<TValues> RowsOf(const TPortLayout& layout, std::vector<TMvrPort> ports)
{
    ports.resize(layout.EntryCount());
    std::vector<TValues> rows;
    for (const TPort& port : layout)
        rows.push_back({PortCaption(port.Row), ports[port.Index].Type, ports[port.Index].ImmediateLeave, port.Index});
    return rows;
}

// A placeholder is sent as inactive.
std::vector<TMvrPort> PortsOf(const std::vector<TValues>& rows, int portCount)
{
    std::vector<TMvrPort> ports(portCount);
    for (const TValues& row : rows)
        ports[row[PortColumn].Number] = {.Type = static_cast<int>(row[TypeColumn].Number),
                                         .ImmediateLeave = row[LeaveColumn].Number != 0};
    return ports;
}

} // namespace

TModuleMVR::TModuleMVR()
    : TNativePage("MVR", TReadPlan::Of<TSessionPortNameGet, TSessionMVRGet>()), m_MvrVlan(new TSpinBox(1, MaxVid))
{
    m_Table = new TEditTable("Ports", {TColumn::Fixed("Port No."),
                                       TColumn::Choice("Type", "Type:", {"Inactive", "Receiver", "Source"}),
                                       TColumn::Choice("Immediate Leave", "Immediate Leave:", {"Disable", "Enable"})});
    // Here a click on a header changes no rows, and the VLAN is set with the arrows alone.
    m_Table->StepsByHeader = false;
    m_MvrVlan->findChild<QLineEdit*>()->setReadOnly(true);

    Column{
        Form{{"MVR Mode:", m_MvrMode}, {"MVR VLAN: ", m_MvrVlan}},
        m_Table,
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleMVR::Fill(const TDevice* device)
{
    const TPortLayout layout = TPortLayout::NamedOrNumbered(device);
    const auto settings = RecordOr<TPropertyMVR>(device);
    m_PortCount = layout.EntryCount();
    m_MvrMode->SetCode(settings.Enabled);
    m_MvrVlan->SetValue(settings.MvrVid);
    m_Table->SetRows(RowsOf(layout, settings.Ports));
}

void TModuleMVR::EventOnApplyClick()
{
    ApplySelected<TSessionMVRSet>({.Enabled = m_MvrMode->Code() == 1,
                                   .MvrVid = m_MvrVlan->value(),
                                   .Ports = PortsOf(m_Table->Rows(), m_PortCount)});
}
