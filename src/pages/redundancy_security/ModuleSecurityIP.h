// The page that limits a device's management to a list of addresses. Nothing reaches the device before Apply.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/AgentControls.h"
#include "ui/Table.h"

class TModuleSecurityIP final : public TNativePage
{
public:
    TModuleSecurityIP();

private:
    void Fill(const Intp::TDevice* device) override;
    void ShowAddresses();
    void UpdateControls();
    void EventOnAddClick();
    void EventOnDeleteClick();
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    // In the order of their bits.
    std::array<QCheckBox*, 3> m_Management{Ui::CheckBox("Enable Web Management"),
                                           Ui::CheckBox("Enable Telnet Management"),
                                           Ui::CheckBox("Enable SNMP Management")};
    Ui::TTable* m_SecureIPs = new Ui::TTable("Secure IP List", {"IP Address"});
    TServerIpEdit* m_Address = new TServerIpEdit;
    QPushButton* m_Add = Ui::Button("Add", Ui::TPicture::Add, [this] { EventOnAddClick(); });
    QPushButton* m_Delete = Ui::Button("&Delete", Ui::TPicture::Remove, [this] { EventOnDeleteClick(); });
    QWidget* m_Settings;

    std::vector<uint32_t> m_Addresses;
    // The number of slots of the last device that could be read.
    size_t m_Limit = 0;
};
