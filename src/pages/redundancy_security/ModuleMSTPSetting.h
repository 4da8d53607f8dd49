// The page that switches MSTP on, sets its bridge values and shows the root of the common tree.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/RedundancyGuard.h"
#include "pages/redundancy_security/SpanningTreeBridge.h"
#include "pages/redundancy_security/ValuePanel.h"

class TModuleMSTPSetting final : public TNativePage
{
public:
    TModuleMSTPSetting();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnModeChange();
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disable", "Enable"}, [this] { EventOnModeChange(); });
    Ui::TComboBox* m_ForceVersion;
    Ui::TTextEdit* m_ConfigName = new Ui::TTextEdit(21);
    Ui::TSpinBox* m_Revision;
    TBridgeFields m_Bridge;
    Ui::TSpinBox* m_MaxHops;
    TValuePanel* m_Root;
    QWidget* m_Notes;
    TRedundancyGuard m_Guard{Intp::TPropertyRedundancy::Mstp};
};
