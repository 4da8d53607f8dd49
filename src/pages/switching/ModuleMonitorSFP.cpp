#include "pages/switching/ModuleMonitorSFP.h"

#include "pages/InputChecks.h"
#include "protocol/sessions/Monitoring.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

// In place of a temperature.
constexpr int NoReadings = 0x8000;

TRow RowOf(const TPropertyMonitorSFPEntry& entry)
{
    if (entry.Temperature >= NoReadings)
        return {DeviceText(entry.Port), "N/A", "N/A", "N/A", "N/A", "N/A"};
    // Devices send only the high byte of these two, which count 100 microvolts and 2 microamperes.
    return {DeviceText(entry.Port),          QString::number(entry.Temperature),
            DecimalText(entry.Vcc * 256, 4), DecimalText(entry.TxBias * 256 * 2, 3),
            DecimalText(entry.TxPower, 1),   DecimalText(entry.RxPower, 1)};
}

} // namespace

TModuleMonitorSFP::TModuleMonitorSFP() : TNativePage("SFP Monitor", TReadPlan::Of<TSessionMonitorSFPGet>())
{
    Column{
        m_ListView,
        Form{{"Warning Temperature :", Row{m_Temperature, "°C(0~100)"}}},
        Group{"Event Alarm :", Form{{"Syslog:", m_Syslog}, {"SMTP:", m_Smtp}}},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleMonitorSFP::Fill(const TDevice* device)
{
    const auto sfp = RecordOr<TPropertyMonitorSFP>(device);
    m_Syslog->SetCode(sfp.SyslogAlarm);
    m_Smtp->SetCode(sfp.SmtpAlarm);
    m_Temperature->setText(sfp.Valid ? QString::number(sfp.WarningTemperature) : QString());

    TRows rows;
    for (int port = 0; port < std::ssize(sfp.Entries) && port < device->GetPortNum(); ++port)
        if (sfp.Entries[port].Port != "null")
            rows.push_back(RowOf(sfp.Entries[port]));
    m_ListView->SetRows(std::move(rows));
}

void TModuleMonitorSFP::EventOnApplyClick()
{
    if (const auto temperature = ReadNumber("Warning Temperature", m_Temperature->text(), UINT8_MAX))
        ApplySelected<TSessionMonitorSFPSet>({.SyslogAlarm = m_Syslog->Code() == 1,
                                              .SmtpAlarm = m_Smtp->Code() == 1,
                                              .WarningTemperature = static_cast<int>(*temperature)});
}
