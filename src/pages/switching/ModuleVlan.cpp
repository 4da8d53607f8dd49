#include "pages/switching/ModuleVlan.h"

#include "pages/switching/VlanPorts.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleVlan::TModuleVlan() : TNativePage("VLAN", TReadPlan::Of<TSessionVlanGet>())
{
    Column{
        Form{{"Operation &Mode:", m_Mode}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleVlan::Fill(const TDevice* device)
{
    m_Mode->SetCode(RecordOr<TPropertyVlan>(device).Mode);
}

void TModuleVlan::EventOnApplyClick()
{
    ApplySelected<TSessionVlanSet>({.Mode = m_Mode->Code()});
}

TModuleVlan8021q::TModuleVlan8021q()
    : TNativePage("802.1Q VLAN", TReadPlan::Chain<TSessionVlanGet, TSessionVlan8021qGet>()),
      m_Vid(new TSpinBox(0, MaxVid))
{
    Column{
        Form{{"&GVRP Mode:", m_Gvrp}, {"&Management VLAN ID:", Row{m_Vid, ", 0 for disable"}}},
        Stretch{},
        Buttons{Button("&Apply", TPicture::Accept, [this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleVlan8021q::Fill(const TDevice* device)
{
    const bool isLive = MayBeInVlanMode(device, TVlanSettings::Ieee8021q);
    setEnabled(isLive);
    const auto settings = RecordOr<TPropertyVlan8021q>(isLive ? device : nullptr);
    m_Gvrp->SetCode(settings.Gvrp);
    m_Vid->SetValue(settings.ManagementVid);
}

void TModuleVlan8021q::EventOnApplyClick()
{
    ApplySelected<TSessionVlan8021qSet>({.Gvrp = m_Gvrp->Code() != 0, .ManagementVid = m_Vid->value()});
}
