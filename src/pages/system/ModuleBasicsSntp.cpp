#include "pages/system/ModuleBasicsSntp.h"

#include "netutil/Address.h"
#include "protocol/sessions/Services.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;
using namespace std::chrono_literals;

namespace
{

constexpr char MomentFormat[] = "yyyy/MM/dd HH:mm:ss";
constexpr int64_t SecondsToSettle = 3;

QDateTime WorkstationTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() + now.offsetFromUtc(), Qt::UTC);
}

} // namespace

TModuleBasicsSntp::TModuleBasicsSntp() : TNativePage("Time (SNTP)", TReadPlan::Of<TSessionBasicsSntpGet>())
{
    Column{
        Group{"Basic Settings:", Form{{"&SNTP Client:", m_Sntp},
                                      {"&UTC Timezone:", m_Timezone},
                                      {"Server IP &Address:", m_Address},
                                      {"Current System Time:", m_Current}}},
        Group{"Daylight Saving Time:", Form{{"&Daylight Saving:", m_Daylight},
                                            {"Period &Begin:", m_Begin},
                                            {"Period &End:", m_End},
                                            {"&Offset:", Row{m_Offset, "(minutes)"}}}},
        Stretch{},
        Buttons{m_Apply},
    }
        .Fill(this);

    const QDateTime now = WorkstationTime();
    for (QDateTimeEdit* picker : {m_Begin, m_End})
    {
        picker->setTimeSpec(Qt::UTC);
        picker->setDisplayFormat(MomentFormat);
        picker->setMinimumDateTime(TDeviceEpoch().ToMoment(0));
        picker->setDateTime(now);
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { UpdateControls(); });
    }
    connect(m_Address, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
    connect(m_Address, &QLineEdit::editingFinished, this, [this] { m_Address->SetIp(Server()); });
}

void TModuleBasicsSntp::Fill(const TDevice* device)
{
    const auto* record = ValidRecord<TPropertyBasicsSntp>(device);
    const auto time = record && record->Enabled ? *record : TPropertyBasicsSntp();
    m_Epoch = TDeviceEpoch(device ? device->GetType() : 0);
    m_Sntp->SetCode(time.Enabled);
    m_Timezone->SetCode(time.TimeZone);
    m_Address->SetIp(time.Server);
    m_Daylight->SetCode(time.Daylight);

    m_Timer.Stop();
    m_Current->setText("(Invalid)");
    m_ClockChanges.clear();
    if (time.Enabled && time.CurrentTime != TPropertyBasicsSntp::Unset)
    {
        m_TimeAsRead = time.CurrentTime;
        m_ReadAt = Timers().Now();
        m_Timer.Start(1s);
        EventOnTimer();
    }

    if (time.Daylight)
    {
        const auto offset = int32_t(time.DaylightOffset);
        m_Begin->setDateTime(m_Epoch.ToMoment(time.DaylightBegin));
        m_End->setDateTime(m_Epoch.ToMoment(time.DaylightEnd));
        m_Offset->SetValue(offset);
        m_ClockChanges = {time.DaylightBegin + SecondsToSettle, time.DaylightEnd + SecondsToSettle + offset * 60LL};
        std::erase_if(m_ClockChanges, [&](int64_t change) { return change <= time.CurrentTime; });
    }
    else if (time.Enabled)
    {
        m_Begin->setDateTime(m_Timer.IsRunning() ? m_Epoch.ToMoment(time.CurrentTime) : WorkstationTime());
        m_End->setDateTime(m_Begin->dateTime());
    }
    UpdateControls();
}

uint32_t TModuleBasicsSntp::Server() const
{
    return m_Address->Ip().value_or(LimitedBroadcastIp);
}

void TModuleBasicsSntp::UpdateControls()
{
    const bool usesSntp = m_Sntp->Code() == 1;
    const bool usesDaylight = usesSntp && m_Daylight->Code() == 1;
    for (QWidget* field : QWidgetList{m_Timezone, m_Address, m_Daylight})
        field->setEnabled(usesSntp);
    m_Current->setEnabled(usesSntp && m_Timer.IsRunning());
    for (QWidget* field : QWidgetList{m_Begin, m_End, m_Offset})
        field->setEnabled(usesDaylight);

    const bool isPeriodValid = !usesDaylight || m_Begin->dateTime() < m_End->dateTime();
    m_Apply->setEnabled(!usesSntp || (IsValidIp(Server()) && isPeriodValid));
}

void TModuleBasicsSntp::EventOnTimer()
{
    const int64_t now = m_TimeAsRead + (Timers().Now() - m_ReadAt) / 1s;
    if (std::erase_if(m_ClockChanges, [now](int64_t change) { return change <= now; }) > 0)
        Refresh(true);
    m_Current->setText(m_Epoch.ToMoment(now).toString(MomentFormat));
}

void TModuleBasicsSntp::EventOnApplyClick()
{
    TSntpSettings request{.Enabled = m_Sntp->Code() == 1,
                          .TimeZone = m_Timezone->Code(),
                          .Server = Server(),
                          .Daylight = m_Daylight->Code() == 1,
                          .DaylightOffset = uint32_t(m_Offset->value())};
    for (TDevice* device : SelectedDevices())
    {
        const TDeviceEpoch epoch(device->GetType());
        request.DaylightBegin = epoch.ToSeconds(m_Begin->dateTime());
        request.DaylightEnd = epoch.ToSeconds(m_End->dateTime());
        StartSession<TSessionBasicsSntpSet>(*device, nullptr, request);
    }
}
