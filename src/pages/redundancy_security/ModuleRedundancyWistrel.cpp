#include "pages/redundancy_security/ModuleRedundancyWistrel.h"

#include "pages/PortLayout.h"
#include "pages/redundancy_security/RingPages.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleRedundancyWistrel::TModuleRedundancyWistrel()
    : TNativePage("Wistrel", TReadPlan::Of<TSessionRedundancyGet, TSessionRedundancyWistrelGet>())
{
    Column{Form{{m_RingOn}, {"Vender", m_Vendor}, {"1st Ring Port", m_1stPort}, {"2nd Ring Port:", m_2ndPort}},
           Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}
        .Fill(this);
}

void TModuleRedundancyWistrel::Fill(const TDevice* device)
{
    m_Guard.Follow(device);
    const TWistrelSettings* record = ValidRecord<TPropertyRedundancyWistrel>(device);
    const TWistrelSettings ring = record ? *record : TWistrelSettings{.RingPort2 = 1};
    const TChoices ports = TPortLayout::Numbered(device).NameChoices();
    m_RingOn->setChecked(ring.Enabled);
    m_Vendor->SetCode(ring.Vendor);
    m_1stPort->SetChoices(ports);
    m_1stPort->SetCode(ring.RingPort1);
    m_2ndPort->SetChoices(ports);
    m_2ndPort->SetCode(ring.RingPort2);
}

void TModuleRedundancyWistrel::EventOnApplyClick()
{
    if (m_RingOn->isChecked() && !m_Guard.AllowsSwitchingOn())
        return m_RingOn->setChecked(false);
    ApplySelected<TSessionRedundancyWistrelSet>(
        {m_RingOn->isChecked(), RingByteOf(*m_Vendor), RingByteOf(*m_1stPort), RingByteOf(*m_2ndPort)});
}
