// The four pages that each show and set one small option of a switch.
#pragma once

#include "pages/NativePage.h"

class TModuleAdvConBSF final : public TNativePage
{
public:
    TModuleAdvConBSF();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    QCheckBox* m_Flooded = Ui::CheckBox("Flooded Unicast/Multicast Packets");
    QCheckBox* m_Control = Ui::CheckBox("Control Packets");
    QCheckBox* m_Multicast = Ui::CheckBox("IP Multicast Packets");
    QCheckBox* m_Broadcast = Ui::CheckBox("Broadcast Packets");
    Ui::TComboBox* m_Rate = new Ui::TComboBox({"Up to 1/2 of ingress rate", "Up to 1/4 of ingress rate",
                                               "Up to 1/8 of ingress rate", "Up to 1/16 of ingress rate"});
};

class TModuleAgingTime final : public TNativePage
{
public:
    TModuleAgingTime();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_AgingTime = new Ui::TComboBox({"OFF", "150 sec", "300 sec", "600 sec"});
    Ui::TComboBox* m_AutoFlush = new Ui::TComboBox({"Disable", "Enable"});
};

class TModuleJumboFrame final : public TNativePage
{
public:
    TModuleJumboFrame();

private:
    void Fill(const Intp::TDevice* device) override;

    QCheckBox* m_Enable = Ui::CheckBox("Enable Jumbo Frame");
};

class TModuleDipSwitchMode final : public TNativePage
{
public:
    TModuleDipSwitchMode();

private:
    void Fill(const Intp::TDevice* device) override;

    Ui::TComboBox* m_Enable = new Ui::TComboBox({"Disable", "Enable"});
};
