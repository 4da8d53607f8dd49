#include "pages/redundancy_security/ModuleSecurityMacAging.h"

#include "protocol/sessions/MacSecurity.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleSecurityMacAging::TModuleSecurityMacAging()
    : TNativePage("MAC Address Aging", TReadPlan::Of<TSessionSecurityMacAgingGet>())
{
    m_AgingTime->setSingleStep(15);
    Column{
        Form{{"MAC Address Table Aging &Time:", m_AgingTime}, {m_AutoFlush}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleSecurityMacAging::Fill(const TDevice* device)
{
    const auto record = RecordOr<TPropertySecurityMacAging>(device);
    m_AgingTime->SetValue(static_cast<int>(std::min<uint32_t>(record.AgingTime, INT32_MAX)));
    m_AutoFlush->setChecked(record.AutoFlush);
}

void TModuleSecurityMacAging::EventOnApplyClick()
{
    ApplySelected<TSessionSecurityMacAgingSet>(
        {.AgingTime = static_cast<uint32_t>(m_AgingTime->value()), .AutoFlush = m_AutoFlush->isChecked()});
}
