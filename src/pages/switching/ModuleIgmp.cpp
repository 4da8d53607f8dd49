#include "pages/switching/ModuleIgmp.h"

#include "pages/InputChecks.h"
#include "protocol/sessions/Igmp.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int IntervalLength = 10;
constexpr int DefaultInterval = 60;

TChoices QueryModes()
{
    return {"Disable", "Enable", "Auto"};
}

std::optional<int64_t> ReadInterval(const QLineEdit& field)
{
    return ReadNumber("Query interval", field.text(), UINT8_MAX);
}

} // namespace

TModuleIgmp2::TModuleIgmp2()
    : TNativePage("IGMP Snooping", TReadPlan::Of<TSessionIgmp2Get>()),
      m_QueryMode(new TComboBox(QueryModes())),
      m_QueryInterval(new TTextEdit(IntervalLength))
{
    Column{
        Form{{"&Snooping:", m_Snooping},
             {"&Query Mode:", m_QueryMode},
             {"Last Member Query Count:", m_QueryCount},
             {"Last Member Query Interval:", Row{m_QueryInterval, "tenths of a second"}}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleIgmp2::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto record = RecordOr<TPropertyIgmp2>(device);
    m_Snooping->SetCode(record.Snooping);
    m_QueryMode->SetCode(record.QueryMode);
    m_QueryCount->SetCode(record.Valid && record.LastMemberQueryCount != 1 ? 2 : 1);
    m_QueryInterval->setText(record.Valid ? QString::number(record.LastMemberQueryInterval) : QString());
}

void TModuleIgmp2::EventOnApplyClick()
{
    if (const auto interval = ReadInterval(*m_QueryInterval))
        ApplySelected<TSessionIgmp2Set>({.Snooping = m_Snooping->Code() != 0,
                                         .QueryMode = m_QueryMode->Code(),
                                         .LastMemberQueryInterval = static_cast<int>(*interval),
                                         .LastMemberQueryCount = m_QueryCount->Code()});
}

TModuleIgmp3::TModuleIgmp3()
    : TNativePage("IGMP Snooping", TReadPlan::Of<TSessionIgmpGet>()),
      m_QueryMode(new TComboBox(QueryModes())),
      m_Interval(new TTextEdit(IntervalLength))
{
    m_Snooping->SetCode(-1);
    m_Interval->setText(QString::number(DefaultInterval));
    Column{
        Form{{"&Snooping:", m_Snooping},
             {"&Query Mode:", m_QueryMode},
             {"Query Interval:", Row{m_Interval, "Seconds (1~250) "}}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleIgmp3::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto record = RecordOr<TPropertyIgmp>(device);
    m_Snooping->SetCode(record.Snooping);
    m_QueryMode->SetCode(record.QueryMode);
    m_Interval->setText(QString::number(record.Valid ? record.QueryInterval : DefaultInterval));
}

void TModuleIgmp3::EventOnApplyClick()
{
    if (const auto interval = ReadInterval(*m_Interval))
        ApplySelected<TSessionIgmpSet>({.Snooping = m_Snooping->Code(),
                                        .QueryMode = m_QueryMode->Code(),
                                        .QueryInterval = static_cast<int>(*interval)});
}
