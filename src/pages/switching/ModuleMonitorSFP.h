// The page that shows the diagnostics of optical transceivers and sets their temperature alarm.
#pragma once

#include "pages/NativePage.h"
#include "ui/Table.h"

class TModuleMonitorSFP final : public TNativePage
{
public:
    TModuleMonitorSFP();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TTable* m_ListView = new Ui::TTable(
        "Transceivers", {"Port", "Temperature (°C)", "Vcc (V)", "TX Bias(mA)", "TX Power(μW)", "RX Power(μW)"});
    Ui::TTextEdit* m_Temperature = new Ui::TTextEdit(15);
    Ui::TComboBox* m_Syslog = new Ui::TComboBox({"Disabled", "Enabled"});
    Ui::TComboBox* m_Smtp = new Ui::TComboBox({"Disabled", "Enabled"});
};
