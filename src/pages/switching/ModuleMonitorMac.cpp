#include "pages/switching/ModuleMonitorMac.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Monitoring.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleMonitorMac::TModuleMonitorMac()
    : TNativePage("MAC Address Table",
                  TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, TSessionMonitorMacGet>())
{
    m_List->SortWithColumnDirections();
    m_Port->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Column{
        Form{{"&Port No.:", m_Port}},
        m_List,
        Form{{"Dynamic Address Count:", m_Dynamic}, {"Static Address Count:", m_Static}},
        Buttons{ClearButton<TSessionMonitorMacClear>()},
    }
        .Fill(this);
}

void TModuleMonitorMac::Fill(const TDevice* device)
{
    m_Port->SetChoices(TPortLayout::Configured(device).NameChoices());
    ShowPort(device);
}

void TModuleMonitorMac::ShowPort(const TDevice* device)
{
    TRows rows;
    int staticCount = 0;
    for (const TPropertyMonitorMacEntry& entry : RecordOr<TPropertyMonitorMac>(device).Entries)
    {
        if (!m_Port->HasChoice() || entry.Port != m_Port->Code())
            continue;
        rows.push_back({TCell::Number(std::ssize(rows) + 1), QString::fromStdString(entry.Mac.ToString()),
                        entry.Static ? "Static" : "Dynamic"});
        staticCount += entry.Static;
    }
    m_Dynamic->setNum(static_cast<int>(rows.size()) - staticCount);
    m_Static->setNum(staticCount);
    m_List->SetRows(std::move(rows));
}
