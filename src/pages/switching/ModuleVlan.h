// The pages of the device-wide VLAN settings: the mode, on which all other VLAN pages depend, and those of 802.1Q.
#pragma once

#include "pages/NativePage.h"

class TModuleVlan final : public TNativePage
{
public:
    TModuleVlan();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disable", "Port Based", "802.1Q"});
};

class TModuleVlan8021q final : public TNativePage
{
public:
    TModuleVlan8021q();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Gvrp = new Ui::TComboBox({"Disable", "Enable"});
    Ui::TSpinBox* m_Vid;
};
