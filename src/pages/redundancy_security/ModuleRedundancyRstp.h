// The page that switches RSTP on and sets its bridge and port values.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/RedundancyGuard.h"
#include "pages/redundancy_security/SpanningTreeBridge.h"

class TSpanningTreePorts;

class TModuleRedundancyRstp final : public TNativePage
{
public:
    TModuleRedundancyRstp();

    // While the device's ring is on, the page then shows RSTP as off and with its defaults.
    void SetExclusiveMode(bool exclusive) { m_Exclusive = exclusive; }

private:
    void Fill(const Intp::TDevice* device) override;
    static bool RunsRing(const Intp::TDevice* device);
    void EventOnModeChange();
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disable", "Enable"}, [this] { EventOnModeChange(); });
    TBridgeFields m_Bridge;
    QWidget* m_BridgePanel;
    QLabel* m_PortLabel = Ui::Heading("Port Configuration:");
    TSpanningTreePorts* m_Ports;
    TRedundancyGuard m_Guard{Intp::TPropertyRedundancy::Rstp};
    bool m_Exclusive = false;
};
