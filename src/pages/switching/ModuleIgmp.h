// The IGMP snooping settings of the two device generations.
#pragma once

#include "pages/NativePage.h"

class TModuleIgmp2 final : public TNativePage
{
public:
    TModuleIgmp2();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Snooping = new Ui::TComboBox({"Disable", "Enable"});
    Ui::TComboBox* m_QueryMode;
    Ui::TComboBox* m_QueryCount = new Ui::TComboBox(Ui::TChoices{{1, "1"}, {2, "2"}});
    QLineEdit* m_QueryInterval;
};

class TModuleIgmp3 final : public TNativePage
{
public:
    TModuleIgmp3();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Snooping = new Ui::TComboBox({"Disable", "Enable V2", "Enable V3"});
    Ui::TComboBox* m_QueryMode;
    QLineEdit* m_Interval;
};
