#include "pages/system/ModuleBasicsIPConf.h"

#include "pages/FilterServer.h"
#include "protocol/TypeWord.h"
#include "ui/Layout.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr TDuration HoldOffTime{500};

std::vector<TMacAddr> SelectedMacs()
{
    std::vector<TMacAddr> macs;
    for (const TDevice* device : SelectedDevices())
        macs.push_back(device->GetMac());
    return macs;
}

} // namespace

TModuleBasicsIPConf::TModuleBasicsIPConf(TIpPlanner::TFirstServer firstServer)
    : TNativePage("IP Configuration", TReadPlan::Of<TSessionBasicsIPConfGet>()),
      m_HasVlanId(firstServer == TIpPlanner::TFirstServer::VlanId),
      m_Planner(firstServer)
{
    m_Filter->setToolTip("Load Discovery Filter");
    const Grid fields{
        {"&Method:", m_Method},
        {"&DHCP:", m_Dhcp},
        {m_AddressLabel, m_Address, "IP &End:", Row{m_Address2, Named(m_Filter->toolTip(), m_Filter)}},
        {"&Netmask:", m_Mask, m_HasVlanId ? "IP Router:" : "&Gateway:", m_Gateway},
        {m_HasVlanId ? "VLAN ID:" : "DNS Server1:", m_Dns1, m_HasVlanId ? "SNTP Server:" : "DNS Server2:", m_Dns2},
    };
    m_BottomPanel = Column{fields, Buttons{m_Set, m_Apply}}.ToWidget();
    m_BottomPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Column{m_NumDevices, m_Tree, m_BottomPanel}.Fill(this);

    m_Tree->OnSelectionChanged = [this] { EventOnTreeChange(); };
    m_Tree->addAction(m_Discard);
    m_Tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_Discard, &QAction::triggered, this, [this] { EventOnDiscardClick(); });

    m_Method->SetCode(m_HasVlanId ? Manual : Dhcp);
    m_Method->setVisible(!m_HasVlanId);
    EventOnMethodChange();
}

void TModuleBasicsIPConf::Notify(TDevice*, uint16_t code, uint16_t)
{
    if (!IsAnyOf(code, {TSessionBasicsIPConfGet::Command, TSessionBasicsIPConfSet::Command, ncSelect, ncDeviceRemoved,
                        ncIpChanged, ncStateChanged}))
        return;
    m_RebuildIsDue = m_HoldOff.IsRunning() && m_Listed.size() >= 2 && m_Listed == SelectedMacs();
    if (m_RebuildIsDue)
        show();
    else
        Redraw();
}

void TModuleBasicsIPConf::EventOnHoldOffEnd()
{
    if (std::exchange(m_RebuildIsDue, false))
        Redraw();
}

void TModuleBasicsIPConf::Fill(const TDevice*)
{
    m_Listed = SelectedMacs();
    m_HoldOff.StartOnce(HoldOffTime);
    m_NumDevices->setText(QString("Total %1 devices:").arg(m_Listed.size()));

    m_Planner.Load(SelectedDevices());
    ShowPlans();
    m_BottomPanel->setEnabled(!m_Planner.Plans().empty());
    if (m_Planner.Plans().empty() && !m_HasVlanId)
    {
        m_Method->SetCode(Dhcp);
        EventOnMethodChange();
    }
    m_Tree->SelectFirstDevice();
    EventOnTreeChange();
}

void TModuleBasicsIPConf::OnLeave()
{
    m_HoldOff.Stop();
    m_Planner.Load({});
    ShowPlans();
}

void TModuleBasicsIPConf::ShowPlans()
{
    m_Tree->Show(m_Planner.Plans());
    m_Apply->setEnabled(m_Planner.CanApply());
}

void TModuleBasicsIPConf::ShowFields()
{
    const bool isRange = m_Method->Code() == AutoRange;
    const bool isManual = m_Method->Code() == Manual && m_Tree->SelectedPlan();
    const bool showsAddresses = isRange || isManual || m_HasVlanId;

    m_Dhcp->setVisible(isManual || m_Method->Code() == Dhcp);
    m_Dhcp->setEnabled(isManual);
    m_Address2->setVisible(isRange);
    m_Filter->setVisible(isRange);
    m_Set->setVisible(showsAddresses);
    m_AddressLabel->setText(isRange ? "&IP Begin:" : "&IP Addr:");
    m_Address->setAccessibleName(isRange ? "IP Begin" : "IP Addr");
    for (QWidget* field : QWidgetList{m_AddressLabel, m_Address, m_Mask, m_Gateway, m_Dns1, m_Dns2})
    {
        field->setVisible(showsAddresses && !(m_HasVlanId && (field == m_Dns1 || field == m_Dns2)));
        field->setEnabled(isRange || m_HasVlanId || !m_Dhcp->isChecked());
    }
}

void TModuleBasicsIPConf::LoadFields()
{
    const auto index = m_Tree->SelectedPlan();
    if (!index)
        return;
    const TIpConfiguration& settings = m_Planner.Plans().at(*index).Settings;
    m_Dhcp->setChecked(settings.Dhcp);
    m_Address->SetIp(settings.Ip);
    m_Mask->SetIp(settings.Netmask);
    m_Gateway->SetIp(settings.Gateway);
    m_Dns2->SetIp(settings.Dns2);
    if (m_HasVlanId)
        m_Dns1->SetBytes(std::to_string(int32_t(settings.Dns1)));
    else
        m_Dns1->SetIp(settings.Dns1);
}

// An unreadable address is given as one that the planner refuses in its place.
std::optional<TIpConfiguration> TModuleBasicsIPConf::ReadFields() const
{
    TIpConfiguration settings{.Dhcp = m_Dhcp->isChecked(),
                              .Ip = m_Address->Ip().value_or(LimitedBroadcastIp),
                              .Netmask = m_Mask->Ip().value_or(0),
                              .Gateway = m_Gateway->Ip().value_or(0),
                              .Dns1 = m_Dns1->Ip().value_or(0),
                              .Dns2 = m_Dns2->Ip().value_or(0)};
    bool isNumber = true;
    if (m_HasVlanId && !settings.Dhcp)
        settings.Dns1 = uint32_t(m_Dns1->text().toInt(&isNumber));
    return isNumber ? std::optional(settings) : std::nullopt;
}

void TModuleBasicsIPConf::EventOnMethodChange()
{
    if (m_Method->Code() == Dhcp)
    {
        m_Dhcp->setChecked(true);
        m_Planner.PlanDhcp();
        ShowPlans();
    }
    else if (m_Method->Code() == Manual)
    {
        LoadFields();
    }
    ShowFields();
}

void TModuleBasicsIPConf::EventOnTreeChange()
{
    const auto index = m_Tree->SelectedPlan();
    m_Discard->setEnabled(index.has_value());
    if (index && !m_Planner.Plans().at(*index).Settings.Dhcp)
        m_Method->SetCode(Manual);
    if (m_Method->Code() == Manual)
        EventOnMethodChange();
}

void TModuleBasicsIPConf::EventOnSetClick()
{
    const auto index = m_Tree->SelectedPlan();
    const bool isRange = m_Method->Code() == AutoRange;
    if (!isRange && !index)
        return;

    const auto settings = ReadFields();
    if (!settings)
        ShowMessage("Wrong VLAN ID!");
    else if (isRange && !m_Planner.PlanRange(*settings, m_Address2->Ip().value_or(LimitedBroadcastIp)))
        ShowMessage("Wrong range/netmask!");
    else if (!isRange && !m_Planner.PlanOne(*index, *settings))
        ShowMessage("Wrong IP/Netmask!");
    ShowPlans();
}

void TModuleBasicsIPConf::EventOnFilterClick()
{
    const Filter::TFilterServer* server = ModuleCallback().GetFilterServer();
    const Filter::TFilterSettings filter = server ? *server->GetSettings() : Filter::TFilterSettings();
    m_Address->SetIp(filter.Begin);
    m_Address2->SetIp(filter.End);
    m_Mask->SetIp(filter.Mask);
    for (TIpEdit* edit : {m_Gateway, m_Dns1, m_Dns2})
        edit->SetIp(0);
}

void TModuleBasicsIPConf::EventOnDiscardClick()
{
    const auto index = m_Tree->SelectedPlan();
    if (!index)
        return;
    m_Planner.Discard(*index);
    ShowPlans();
    if (m_Method->Code() == Dhcp)
        return;
    m_Method->SetCode(Manual);
    EventOnMethodChange();
}

void TModuleBasicsIPConf::EventOnApplyClick()
{
    // A reply that arrives while the operator is being asked rebuilds the tree, and so discards its plans.
    const TIpPlanner planned = m_Planner;
    if (const auto login = ModuleCallback().PromptLogin(); login && !login->User.empty())
        planned.Apply(*login);
}
