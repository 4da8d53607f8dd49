// The page for multicast VLAN registration: its VLAN, and each port's role in it.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModuleMVR final : public TNativePage
{
public:
    TModuleMVR();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_MvrMode = new Ui::TComboBox({"Disable", "Enable"});
    Ui::TSpinBox* m_MvrVlan;
    Ui::TEditTable* m_Table;
    int m_PortCount = 0;
};
