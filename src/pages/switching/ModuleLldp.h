// The page that switches LLDP on and sets its interval.
#pragma once

#include "pages/NativePage.h"

class TModuleLldp final : public TNativePage
{
public:
    TModuleLldp();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Enable = new Ui::TComboBox({"Disable", "Enable"});
    Ui::TSpinBox* m_Interval = new Ui::TSpinBox(-999'999, 999'999);
};
