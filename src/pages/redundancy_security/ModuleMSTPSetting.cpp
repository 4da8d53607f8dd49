#include "pages/redundancy_security/ModuleMSTPSetting.h"

#include "pages/redundancy_security/SpanningTreePorts.h"
#include "protocol/sessions/Mstp.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QLayout>

using namespace Intp;
using namespace Ui;

namespace
{

constexpr TSettingRange RevisionRange{0, 65535};
constexpr TSettingRange MaxHopsRange{1, 40};
constexpr int PanelGap = 32;

enum
{
    ForceStp = 0,
    ForceRstp = 2,
    ForceMstp = 3
};

QStringList RootTexts(const TPropertyMSTPSetting& record)
{
    return {QString::asprintf("%04X%08X", record.RootMacHigh, record.RootMacLow),
            QString::number(record.RootPriority),
            FromDevice(record.RootConfigName),
            CodeText({"STP", "XXX", "RSTP", "MSTP"}, record.RootForceVersion),
            QString::number(record.RootRevisionLevel),
            QString::number(record.RootMaxAge),
            QString::number(record.RootHelloTime),
            QString::number(record.RootForwardDelay),
            QString::number(record.RootMaxHops),
            record.RootPathCost != 0 ? QString::number(record.RootPort) : "N/A",
            QString::number(static_cast<int32_t>(record.RootPathCost))};
}

} // namespace

TModuleMSTPSetting::TModuleMSTPSetting()
    : TNativePage("MSTP Setting", TReadPlan::Of<TSessionRedundancyGet, TSessionMSTPSettingGet>())
{
    m_ForceVersion = new TComboBox({{ForceStp, "Stp"}, {ForceRstp, "RSTP"}, {ForceMstp, "MSTP"}});
    m_ForceVersion->SetCode(ForceMstp);
    m_ConfigName->SetBytes("MSTP_SWITCH");
    m_Revision = RevisionRange.NewSpinBox(0);
    m_MaxHops = MaxHopsRange.NewSpinBox(20);
    m_Root = new TValuePanel("CIST Root Bridge Information",
                             {"MAC Address", "Priority", "Configuration Name", "Force Version", "Revision Level",
                              "Max Age Time", "Hello Time", "Forward Delay Time", "Max Hops", "Root Port",
                              "Root Path Cost"});
    m_Notes = Column{Note("Priority must be a multiple of 4096."),
                     Note("2*(Forward Delay Time-1) should be greater than or equal to the Max Age."),
                     Note("The Max Age should be greater than or equal to 2*(Hello Time + 1).")}
                  .ToWidget();

    const Row panels{Form{{"MSTP Mode:", m_Mode},
                          {"Force Version:", m_ForceVersion},
                          {"Configuration Name:", m_ConfigName},
                          {"Revision Level (0-65535):", m_Revision},
                          {"Priority(0-61440):", m_Bridge.Priority},
                          {"Max Age Time(6-40):", m_Bridge.Age},
                          {"Hello Time:(1-10)", m_Bridge.Hello},
                          {"Forward Delay Time (4-30):", m_Bridge.Delay},
                          {"Max Hops (1-40):", m_MaxHops}},
                     m_Root};
    panels.Layout()->setSpacing(PanelGap);
    Column{panels, m_Notes, Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

// After a failed read the values of the last good one stay on show. With MSTP off the fields keep what they hold.
void TModuleMSTPSetting::Fill(const TDevice* device)
{
    m_Guard.Follow(device);
    const auto record = device ? device->GetProperty<TPropertyMSTPSetting>() : TPropertyMSTPSetting();
    m_Mode->SetCode(record.Enabled);
    m_Root->setVisible(record.Enabled);
    if (record.Enabled)
    {
        m_ForceVersion->SetCode(record.ForceVersion < ForceRstp ? ForceStp : record.ForceVersion);
        m_ConfigName->SetBytes(record.ConfigName);
        m_Revision->SetValue(record.RevisionLevel);
        m_Bridge.Show({record.BridgePriority, record.MaxAge, record.HelloTime, record.ForwardDelay});
        m_MaxHops->SetValue(record.MaxHops);
        m_Root->Show(RootTexts(record));
    }
    EventOnModeChange();
}

void TModuleMSTPSetting::EventOnModeChange()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ForceVersion, m_ConfigName, m_Revision, m_Bridge.Priority, m_Bridge.Age,
                                         m_Bridge.Hello, m_Bridge.Delay, m_MaxHops, m_Notes})
        control->setEnabled(m_Mode->Code() == 1);
}

void TModuleMSTPSetting::EventOnApplyClick()
{
    const TBridgeSettings bridge = m_Bridge.Read();
    if (!bridge.Check())
        return;
    if (!RevisionRange.Holds(m_Revision->value()))
        return ShowMessage("Bridge revision level out of range");
    if (!MaxHopsRange.Holds(m_MaxHops->value()))
        return ShowMessage("Bridge max hop out of range");
    const bool enabled = m_Mode->Code() == 1;
    if (enabled && !m_Guard.AllowsSwitchingOn())
        return m_Mode->SetCode(0);
    ApplySelected<TSessionMSTPSettingSet>({.Enabled = enabled,
                                           .ForceVersion = m_ForceVersion->Code(),
                                           .ConfigName = m_ConfigName->Bytes(),
                                           .RevisionLevel = m_Revision->value(),
                                           .BridgePriority = bridge.Priority,
                                           .ForwardDelay = bridge.ForwardDelay,
                                           .HelloTime = bridge.HelloTime,
                                           .MaxAge = bridge.MaxAge,
                                           .MaxHops = m_MaxHops->value()});
}
