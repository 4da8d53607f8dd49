// The Power over Ethernet pages: the supply, the ports, and the ping check that restarts a powered device.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModulePOE final : public TNativePage
{
public:
    TModulePOE();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TTextEdit* m_PowerLimit = new Ui::TTextEdit(8);
    QLabel* m_Consumption = Ui::Label("0");
    QCheckBox* m_KnockoffDisabled = Ui::CheckBox({});
    QCheckBox* m_AcDisconnect = Ui::CheckBox({});
    QCheckBox* m_CapacitiveDetection = Ui::CheckBox({});
};

class TModulePOETable final : public TNativePage
{
public:
    TModulePOETable();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

class TModuleAutoPing final : public TNativePage
{
public:
    TModuleAutoPing();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_PingCheck = new Ui::TComboBox({"Disabled", "Enabled"});
    Ui::TComboBox* m_SendMail = new Ui::TComboBox({"Disabled", "Enabled"});
    Ui::TEditTable* m_Table;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
