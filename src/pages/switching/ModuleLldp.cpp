#include "pages/switching/ModuleLldp.h"

#include "pages/InputChecks.h"
#include "protocol/sessions/Options.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleLldp::TModuleLldp() : TNativePage("LLDP", TReadPlan::Of<TSessionLldpGet>())
{
    Column{
        Form{{"LLDP &Protocol:", m_Enable}, {"&Interval:", Row{m_Interval, "(sec)"}}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleLldp::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto lldp = RecordOr<TPropertyLldp>(device, {{}, {.Interval = 30}});
    m_Enable->SetCode(lldp.Enabled);
    m_Interval->SetValue(lldp.Interval);
}

void TModuleLldp::EventOnApplyClick()
{
    if (CheckNumber("Interval", m_Interval->value(), UINT16_MAX))
        ApplySelected<TSessionLldpSet>({.Enabled = m_Enable->Code() == 1, .Interval = m_Interval->value()});
}
