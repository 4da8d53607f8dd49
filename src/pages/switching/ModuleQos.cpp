#include "pages/switching/ModuleQos.h"

#include "protocol/sessions/Qos.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleQos::TModuleQos() : TNativePage("Traffic Prioritization", TReadPlan::Of<TSessionQosGet>())
{
    m_Weighted->setChecked(true);
    Column{
        Heading("Qos Policy:"),
        m_Weighted,
        m_Strict,
        Form{{"Priority &Type:", m_Mode}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleQos::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto settings = RecordOr<TPropertyQos>(device);
    (settings.Strict ? m_Strict : m_Weighted)->setChecked(true);
    m_Mode->SetCode(settings.Policy);
}

void TModuleQos::EventOnApplyClick()
{
    ApplySelected<TSessionQosSet>({.Strict = m_Strict->isChecked(), .Policy = m_Mode->Code()});
}

TModuleQos2::TModuleQos2() : TNativePage("Traffic Prioritization", TReadPlan::Of<TSessionQos2Get>())
{
    m_Mode->SetCode(TQos2Settings::Weights15731);
    Column{Form{{"&Mode:", m_Mode}}, Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModuleQos2::Fill(const TDevice* device)
{
    if (device)
        m_Mode->SetCode(RecordOr<TPropertyQos2>(device).Mode);
}

void TModuleQos2::EventOnApplyClick()
{
    ApplySelected<TSessionQos2Set>({.Mode = m_Mode->Code()});
}
