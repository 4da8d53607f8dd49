// The pages that choose how a device serves its queues, for the two device generations.
#pragma once

#include "pages/NativePage.h"

class TModuleQos final : public TNativePage
{
public:
    TModuleQos();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    QRadioButton* m_Weighted = Ui::RadioButton("Use 8, 4, 2, 1 &weighted fair queuing scheme");
    QRadioButton* m_Strict = Ui::RadioButton("Use &strict priority scheme");
    Ui::TComboBox* m_Mode =
        new Ui::TComboBox({"Disable", "Port Based", "COS Only", "TOS Only", "COS First", "TOS First"});
};

class TModuleQos2 final : public TNativePage
{
public:
    TModuleQos2();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode =
        new Ui::TComboBox({"Disable", "High Empty Then Low", "Highest:SecHigh:SecLow:Lowest = 8:4:2:1",
                           "Highest:SecHigh:SecLow:Lowest = 15:7:3:1", "Highest:SecHigh:SecLow:Lowest = 15:10:5:1"});
};
