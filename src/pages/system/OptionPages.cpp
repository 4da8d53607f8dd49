#include "pages/system/OptionPages.h"

#include "protocol/sessions/Options.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleAdvConBSF::TModuleAdvConBSF() : TNativePage("Broadcast Storm Filter", TReadPlan::Of<TSessionAdvConBSFGet>())
{
    Column{
        Group{"Filter Packet Type", m_Flooded, m_Control, m_Multicast, m_Broadcast},
        Form{{"Filter Packet Type", m_Rate}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleAdvConBSF::Fill(const TDevice* device)
{
    const auto filter = RecordOr<TPropertyAdvConBSF>(device);
    m_Flooded->setChecked(filter.FloodedFilter);
    m_Control->setChecked(filter.ControlFilter);
    m_Multicast->setChecked(filter.MulticastFilter);
    m_Broadcast->setChecked(filter.BroadcastFilter);
    m_Rate->SetCode(filter.RateIndex);
}

void TModuleAdvConBSF::EventOnApplyClick()
{
    ApplySelected<TSessionAdvConBSFSet>({.FloodedFilter = m_Flooded->isChecked(),
                                         .ControlFilter = m_Control->isChecked(),
                                         .MulticastFilter = m_Multicast->isChecked(),
                                         .BroadcastFilter = m_Broadcast->isChecked(),
                                         .RateIndex = m_Rate->Code()});
}

TModuleAgingTime::TModuleAgingTime() : TNativePage("Aging Time", TReadPlan::Of<TSessionAgingTimeGet>())
{
    Column{
        Form{{"Aging Time of MAC Table", m_AgingTime}, {"Auto Flush MAC Table When Link Down", m_AutoFlush}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleAgingTime::Fill(const TDevice* device)
{
    const auto aging = RecordOr<TPropertyAgingTime>(device);
    m_AgingTime->SetCode(aging.AgingTime);
    m_AutoFlush->SetCode(aging.AutoFlush);
}

void TModuleAgingTime::EventOnApplyClick()
{
    ApplySelected<TSessionAgingTimeSet>({.AgingTime = m_AgingTime->Code(), .AutoFlush = m_AutoFlush->Code() == 1});
}

TModuleJumboFrame::TModuleJumboFrame() : TNativePage("Jumbo Frame", TReadPlan::Of<TSessionJumboFrameGet>())
{
    const auto apply = [this] { ApplySelected<TSessionJumboFrameSet>({m_Enable->isChecked()}); };
    Column{m_Enable, Stretch{}, Buttons{ApplyButton(apply)}}.Fill(this);
}

void TModuleJumboFrame::Fill(const TDevice* device)
{
    m_Enable->setChecked(RecordOr<TPropertyJumboFrame>(device).Enabled);
}

TModuleDipSwitchMode::TModuleDipSwitchMode() : TNativePage("Dip Setting", TReadPlan::Of<TSessionDipSwitchModeGet>())
{
    const auto apply = [this] { ApplySelected<TSessionDipSwitchModeSet>({m_Enable->Code() == 1}); };
    Column{Form{{"Dip Switch Mode :", m_Enable}}, Stretch{}, Buttons{ApplyButton(apply)}}.Fill(this);
}

void TModuleDipSwitchMode::Fill(const TDevice* device)
{
    if (device)
        m_Enable->SetCode(RecordOr<TPropertyDipSwitchMode>(device).Enabled);
}
