#include "pages/redundancy_security/ModuleMSTPXstInfo.h"

#include "pages/redundancy_security/SpanningTreeBridge.h"
#include "protocol/sessions/Mstp.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

TChoices MstpInstanceChoices()
{
    TChoices choices;
    for (int instance = 1; instance <= 15; ++instance)
        choices.emplace_back(instance, QString::number(instance));
    return choices;
}

TModuleMSTPXstInfo::TModuleMSTPXstInfo()
    : TNativePage("MSTP Instance", TReadPlan::Of<TSessionMSTPXstInfoGet>()),
      m_Vlans(new TTextEdit(TMstpInstance::VlansSize)),
      m_BridgePriority(NewBridgePriorityBox())
{
    m_Vlans->SetBytes("1-4094");
    m_Panels = Form{{Heading("MSTP Instance")},
                    {"Instance", m_Instance},
                    {"State", m_Mode},
                    {"VLANs", m_Vlans},
                    {"Priority(0-61440)", Row{m_BridgePriority, "Priority must be a multiple of 4096."}},
                    {Heading("Instance Information")},
                    {"Instance", m_ShownInstance},
                    {"VLANs", Wide(m_ShownVlans)},
                    {"Priority", m_ShownPriority},
                    {"Regional Root Bridge ID", m_RegionalRoot},
                    {"Path Cost", m_PathCost},
                    {"Root Port ", m_RootPort}}
                   .ToWidget();
    Column{m_Panels, Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModuleMSTPXstInfo::Fill(const TDevice* device)
{
    const auto record = device ? device->GetProperty<TPropertyMSTPXstInfo>() : TPropertyMSTPXstInfo();
    m_Panels->setEnabled(record.Valid && record.Enabled);
    if (!record.InstanceEnabled)
    {
        for (QLabel* value : {m_ShownVlans, m_ShownPriority, m_RegionalRoot, m_PathCost, m_RootPort})
            value->clear();
        return;
    }
    m_ShownInstance->SetCode(record.Instance);
    m_ShownVlans->setText(FromDevice(record.Vlans));
    m_ShownPriority->setNum(record.Priority);
    m_RegionalRoot->setText(QString::asprintf("%08X%08X", record.RegionalRootHigh, record.RegionalRootLow));
    m_PathCost->setNum(static_cast<int32_t>(record.PathCost));
    m_RootPort->setText(record.PathCost != 0 ? FromDevice(record.RootPortName) : "N/A");
}

// Whichever box has changed, it is the information box's instance that is asked for.
void TModuleMSTPXstInfo::EventOnInstanceChange()
{
    ApplySelected<TSessionMSTPXstInfoSet>({m_ShownInstance->currentIndex() + 1});
}

void TModuleMSTPXstInfo::EventOnApplyClick()
{
    ApplySelected<TSessionMSTPXstSet>({.Instance = m_Instance->Code(),
                                       .InstanceEnabled = m_Mode->Code() == 1,
                                       .Priority = m_BridgePriority->value(),
                                       .Vlans = m_Vlans->Bytes()});
}
