// The page that switches 802.1X on, names its RADIUS server and sets the authenticator's timers.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/AgentControls.h"

class TModuleSecurity8021x final : public TNativePage
{
public:
    TModuleSecurity8021x();

private:
    void Fill(const Intp::TDevice* device) override;
    void UpdateControls();
    void EventOnApplyClick();

    Ui::TComboBox* m_Protocol = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    TServerIpEdit* m_ServerIp = new TServerIpEdit;
    Ui::TSpinBox* m_ServerPort = new Ui::TSpinBox(1, 65535);
    Ui::TSpinBox* m_AccountingPort = new Ui::TSpinBox(1, 65535);
    Ui::TTextEdit* m_SharedKey;
    Ui::TTextEdit* m_NasId;
    Ui::TSpinBox* m_Quiet = new Ui::TSpinBox(0, 65535);
    Ui::TSpinBox* m_ServerTimeout = new Ui::TSpinBox(1, 300);
    Ui::TSpinBox* m_TX = new Ui::TSpinBox(0, 65535);
    Ui::TSpinBox* m_MaxRequest = new Ui::TSpinBox(1, 10);
    Ui::TSpinBox* m_Supplicant = new Ui::TSpinBox(1, 300);
    Ui::TSpinBox* m_ReAuth = new Ui::TSpinBox(1, 999999);
    QWidget* m_Settings;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
