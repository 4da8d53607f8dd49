#include "pages/redundancy_security/PortModePages.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/AccessControl.h"
#include "protocol/sessions/IpGuard.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    NameColumn,
    ModeColumn,
    PortColumn // not shown
};

} // namespace

TPortModePage::TPortModePage(const QString& name, TReadPlan plan, const TColumn& mode)
    : TNativePage(name, std::move(plan)), m_Table(new TEditTable("Ports", {TColumn::Fixed("Port No."), mode}))
{
    Column{m_Table, Buttons{m_Apply}}.Fill(this);
}

void TPortModePage::ShowModes(const TDevice* device, std::vector<int> modes)
{
    const TPortLayout layout = TPortLayout::NamedOrNumbered(device);
    m_PortCount = layout.EntryCount();
    modes.resize(m_PortCount);
    std::vector<TValues> rows;
    for (const TPort& port : layout)
        rows.push_back({PortCaption(port.Row), modes[port.Index], port.Index});
    m_Table->SetRows(std::move(rows));
}

void TPortModePage::EventOnApplyClick()
{
    std::vector<int> modes(m_PortCount);
    for (const TValues& row : m_Table->Rows())
        modes[row[PortColumn].Number] = static_cast<int>(row[ModeColumn].Number);
    Send(modes);
}

TModuleSecurity8021xPort::TModuleSecurity8021xPort()
    : TPortModePage("Port Auth", TReadPlan::Of<TSessionPortNameGet, TSessionSecurity8021xPortGet>(),
                    TColumn::Choice("Authorize Mode", "Authorize &Mode:", {"Reject", "Accept", "Authorize", "Disable"}))
{}

void TModuleSecurity8021xPort::Fill(const TDevice* device)
{
    const auto record = RecordOr<TPropertySecurity8021xPort>(device);
    ShowModes(device, record.Modes);
    // Modes that were not read show as "Reject", and applying that would shut every port.
    m_Apply->setEnabled(record.Valid);
}

void TModuleSecurity8021xPort::Send(const std::vector<int>& modes)
{
    ApplySelected<TSessionSecurity8021xPortSet>({modes});
}

TModuleIPGuardPortCofig::TModuleIPGuardPortCofig()
    : TPortModePage("Port Configuration", TReadPlan::Of<TSessionPortNameGet, TSessionIPGuardPortCofigGet>(),
                    TColumn::Choice("Mode", "&Mode:", {"Disabled", "Monitor", "Security"}))
{}

void TModuleIPGuardPortCofig::Fill(const TDevice* device)
{
    ShowModes(device, RecordOr<TPropertyIPGuardPortCofig>(device).Modes);
}

void TModuleIPGuardPortCofig::Send(const std::vector<int>& modes)
{
    ApplySelected<TSessionIPGuardPortCofigSet>({modes});
}
