// The page that sets how long a switch remembers the MAC addresses that it has learnt.
#pragma once

#include "pages/NativePage.h"

class TModuleSecurityMacAging final : public TNativePage
{
public:
    TModuleSecurityMacAging();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TSpinBox* m_AgingTime = new Ui::TSpinBox(0, INT32_MAX);
    QCheckBox* m_AutoFlush = Ui::CheckBox("Auto &Flush MAC Address Table When Ports Link Down");
};
