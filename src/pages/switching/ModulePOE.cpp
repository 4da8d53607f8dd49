#include "pages/switching/ModulePOE.h"

#include "netutil/Address.h"
#include "pages/InputChecks.h"
#include "pages/PortLayout.h"
#include "protocol/sessions/Poe.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    EnableColumn = 1,
    ClassLimitColumn,
    LegacyColumn,
    PriorityColumn,
    PowerLimitColumn
};

enum
{
    AddressColumn = 1,
    IntervalColumn,
    RetryColumn,
    LogColumn,
    ActionColumn,
    RebootColumn
};

QString TextOrNull(const TChoices& texts, int code)
{
    return texts.IndexOf(code) < 0 ? "Null" : texts.TextOf(code);
}

TValues RowOf(int position, const TPropertyPOETableEntry& port)
{
    static const TChoices modes{{0, "Detecting"},  {1, "Detecting"}, {2, "Pwr(IEEE)"},  {17, "Error"},
                                {18, "Error"},     {26, "Disabled"}, {27, "Detecting"}, {28, "InvalidPD"},
                                {30, "Underload"}, {31, "Overload"}, {32, "PwrManag"}};
    static const TChoices classes{"0:15.4W", "1:4W", "2:7W", "3:15.4W", "4:15.4W"};
    return {PortCaption(position + port.PortOffset),
            port.Enable,
            port.ClassLimit,
            port.Legacy,
            port.Priority,
            port.PowerLimit,
            port.Enable == 0 ? "Disabled" : TextOrNull(modes, port.Mode),
            port.Current,
            DecimalText(port.Voltage, 1),
            port.Power,
            TextOrNull(classes, port.DeterminedClass)};
}

TValues RowOf(int position, const TPropertyAutoPingEntry& port)
{
    return {PortCaption(position),
            IpToText(port.Address),
            port.Interval,
            port.Retry,
            QString("error=%1,total=%2").arg(port.Errors).arg(port.Total),
            port.Action,
            port.RebootTime};
}

// After a failed read the rows of the last good one stay, with nothing in them.
template <class P>
P ShownRecord(const TDevice* device)
{
    P record = device ? device->GetProperty<P>() : P();
    if (!record.Valid)
        record.Entries.assign(record.Entries.size(), {});
    return record;
}

} // namespace

TModulePOE::TModulePOE() : TNativePage("POE", TReadPlan::Of<TSessionPOEGet>())
{
    Column{
        Form{{"Maximum Power Available", Row{m_PowerLimit, "W"}},
             {"Actual Power Consumption", m_Consumption},
             {"Port Knockoff Disabled:", m_KnockoffDisabled},
             {"AC Disconnect:", m_AcDisconnect},
             {"Capacitive Detection:", m_CapacitiveDetection}},
        Stretch{},
        Buttons{ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModulePOE::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto poe = RecordOr<TPropertyPOE>(device);
    m_PowerLimit->setText(QString::number(poe.PowerLimit));
    m_Consumption->setText(poe.Valid ? QString("%1W").arg(poe.PowerConsumption) : "0");
    m_KnockoffDisabled->setChecked(poe.PortKnockoffDisabled);
    m_AcDisconnect->setChecked(poe.AcDisconnect);
    m_CapacitiveDetection->setChecked(poe.CapacitiveDetection);
}

void TModulePOE::EventOnApplyClick()
{
    if (const auto limit = ReadNumber("Maximum Power Available", m_PowerLimit->text(), UINT16_MAX))
        ApplySelected<TSessionPOESet>({.PowerLimit = static_cast<int>(*limit),
                                       .PortKnockoffDisabled = m_KnockoffDisabled->isChecked(),
                                       .AcDisconnect = m_AcDisconnect->isChecked(),
                                       .CapacitiveDetection = m_CapacitiveDetection->isChecked()});
}

TModulePOETable::TModulePOETable() : TNativePage("POE Table", TReadPlan::Of<TSessionPOETableGet>())
{
    const auto onOff = [](const char* title) { return TColumn::Choice(title, title, {"Disabled", "Enabled"}); };
    m_Table = new TEditTable(
        "Ports", {TColumn::Fixed("Port"), onOff("Enable state"), onOff("Power Limit From Classification"),
                  onOff("Legacy"), TColumn::Choice("Priority", "Priority", {{1, "Critical"}, {2, "High"}, {3, "Low"}}),
                  TColumn::Number("Power Limit (<22600) (mW)", "Power Limit (<15400) (mW)", 0, 15400),
                  TColumn::Fixed("Mode"), TColumn::Fixed("Current(mA)"), TColumn::Fixed("Voltage(V)"),
                  TColumn::Fixed("Power(mW)"), TColumn::Fixed("Determined Class")});
    m_Table->StepsByHeader = false;
    Column{m_Table, Buttons{m_Apply}}.Fill(this);
}

void TModulePOETable::Fill(const TDevice* device)
{
    const auto table = ShownRecord<TPropertyPOETable>(device);
    std::vector<TValues> rows;
    rows.reserve(table.Entries.size());
    for (const TPropertyPOETableEntry& port : table.Entries)
        rows.push_back(RowOf(static_cast<int>(rows.size()), port));
    m_Table->SetRows(std::move(rows));
    m_Apply->setEnabled(table.Valid);
}

void TModulePOETable::EventOnApplyClick()
{
    TPoeTableRequest request;
    for (const TValues& row : m_Table->Rows())
    {
        const auto at = [&row](int column) { return static_cast<int>(row[column].Number); };
        request.Entries.push_back(
            {at(EnableColumn), at(ClassLimitColumn), at(LegacyColumn), at(PriorityColumn), at(PowerLimitColumn)});
    }
    ApplySelected<TSessionPOETableSet>(request);
}

TModuleAutoPing::TModuleAutoPing() : TNativePage("Auto-ping Check", TReadPlan::Of<TSessionAutoPingGet>())
{
    const TChoices actions{"Nothing", "Restart Forever", "Restart Once", "Power On", "Power Down"};
    m_Table =
        new TEditTable("Ports", {TColumn::Fixed("Port"), TColumn::Text("Ping IP Address", "Ping IP Address:", 15),
                                 TColumn::Number("Interval time(s)", "Interval time(10~120)", 10, 120),
                                 TColumn::Number("Retry Time", "Retry Time(1~5)", 1, 5), TColumn::Fixed("Failure Log"),
                                 TColumn::Choice("Failure Action", "Failure Action", actions),
                                 TColumn::Number("Reboot Time(s)", "Reboot Time(3~120)", 3, 120)});
    m_Table->StepsByHeader = false;
    Column{Form{{"Ping Check:", m_PingCheck}, {"Send Mail : ", m_SendMail}}, m_Table, Buttons{m_Apply}}.Fill(this);
}

void TModuleAutoPing::Fill(const TDevice* device)
{
    const auto ping = ShownRecord<TPropertyAutoPing>(device);
    m_PingCheck->SetCode(ping.PingCheck);
    m_SendMail->SetCode(ping.SendMail);
    std::vector<TValues> rows;
    rows.reserve(ping.Entries.size());
    for (const TPropertyAutoPingEntry& port : ping.Entries)
        rows.push_back(RowOf(static_cast<int>(rows.size()) + ping.PortOffset, port));
    m_Table->SetRows(std::move(rows));
    m_Apply->setEnabled(ping.Valid);
}

void TModuleAutoPing::EventOnApplyClick()
{
    TAutoPingRequest request{.PingCheck = m_PingCheck->Code() == 1, .SendMail = m_SendMail->Code() == 1};
    for (const TValues& row : m_Table->Rows())
    {
        const std::optional<uint32_t> address = ParseIp(row[AddressColumn].Bytes.value_or(""));
        if (!address)
            return ShowMessage("Wrong ping IP address format!");
        const auto at = [&row](int column) { return static_cast<int>(row[column].Number); };
        request.Entries.push_back({at(IntervalColumn), at(RetryColumn), at(ActionColumn), *address, at(RebootColumn)});
    }
    ApplySelected<TSessionAutoPingSet>(request);
}
