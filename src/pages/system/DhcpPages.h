// The pages of a device's own DHCP server: its pool, its clients, and the address that it hands out on each port.
#pragma once

#include "pages/NativePage.h"
#include "pages/PortLayout.h"
#include "ui/AddressEdits.h"
#include "ui/EditTable.h"

class TModuleBasicsDhcp final : public TNativePage
{
public:
    TModuleBasicsDhcp();

private:
    void Fill(const Intp::TDevice* device) override;
    uint32_t AddressIn(const Ui::TIpEdit* edit) const;
    void UpdateControls();
    void EventOnApplyClick();

    Ui::TComboBox* m_Server = new Ui::TComboBox({"Disable", "Enable"}, [this] { UpdateControls(); });
    Ui::TIpEdit* m_Start = new Ui::TIpEdit;
    Ui::TIpEdit* m_End = new Ui::TIpEdit;
    Ui::TIpEdit* m_Mask = new Ui::TIpEdit;
    Ui::TIpEdit* m_Gateway = new Ui::TIpEdit;
    Ui::TIpEdit* m_Dns = new Ui::TIpEdit;
    Ui::TSpinBox* m_Lease = new Ui::TSpinBox(0, INT32_MAX);
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
    // A device may hold a longer lease than the field can show; it goes back unchanged unless the field is edited.
    uint32_t m_LeaseTime = 0;
};

class TModuleBasicsDhcpEntry final : public TNativePage
{
public:
    TModuleBasicsDhcpEntry();

private:
    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override { m_List->Clear(); }

    QLabel* m_Total = Ui::Label();
    Ui::TTable* m_List = new Ui::TTable("Client Entries", {"", "IP Address", "Client ID", "Type", "Status", "Lease"});
};

class TModuleBasicsDhcpPortIp final : public TNativePage
{
public:
    TModuleBasicsDhcpPortIp();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    TPortLayout m_Ports;
    Ui::TEditTable* m_Table;
};
