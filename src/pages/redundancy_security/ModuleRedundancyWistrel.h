// The page of the Wistrel ring, which includes switches of other vendors.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/RedundancyGuard.h"

class TModuleRedundancyWistrel final : public TNativePage
{
public:
    TModuleRedundancyWistrel();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    QCheckBox* m_RingOn = Ui::CheckBox("Enable");
    Ui::TComboBox* m_Vendor = new Ui::TComboBox({"Ostrak", "Pelvane", "Quorrith"});
    Ui::TComboBox* m_1stPort = new Ui::TComboBox;
    Ui::TComboBox* m_2ndPort = new Ui::TComboBox;
    TRedundancyGuard m_Guard{Intp::TPropertyRedundancy::Wistrel};
};
