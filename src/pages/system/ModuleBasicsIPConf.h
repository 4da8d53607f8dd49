// The two "IP Configuration" pages, which plan new IP settings for all selected devices and send them.
#pragma once

#include "pages/NativePage.h"
#include "pages/system/IpPlanTree.h"
#include "ui/AddressEdits.h"

class TModuleBasicsIPConf : public TNativePage
{
public:
    TModuleBasicsIPConf() : TModuleBasicsIPConf(TIpPlanner::TFirstServer::Dns) {}

    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;

protected:
    explicit TModuleBasicsIPConf(TIpPlanner::TFirstServer firstServer);

private:
    enum TMethod
    {
        Dhcp,
        AutoRange,
        Manual,
    };

    void Fill(const Intp::TDevice*) override;
    void OnLeave() override;

    void ShowPlans();
    void ShowFields();
    void LoadFields();
    std::optional<Intp::TIpConfiguration> ReadFields() const;

    void EventOnMethodChange();
    void EventOnTreeChange();
    void EventOnSetClick();
    void EventOnFilterClick();
    void EventOnDiscardClick();
    void EventOnApplyClick();
    void EventOnHoldOffEnd();

    const bool m_HasVlanId;
    TIpPlanner m_Planner;

    // The replies of many devices arrive together; after a rebuild, further ones wait for the end of a hold-off.
    std::vector<Intp::TMacAddr> m_Listed;
    Intp::TTimer m_HoldOff{[this] { EventOnHoldOffEnd(); }};
    bool m_RebuildIsDue = false;

    QLabel* m_NumDevices = Ui::Label();
    TIpPlanTree* m_Tree = new TIpPlanTree;
    QAction* m_Discard = new QAction("&Discard Settings", this);
    QWidget* m_BottomPanel = nullptr;
    Ui::TComboBox* m_Method = new Ui::TComboBox({"DHCP", "Auto Range", "Manual"}, [this] { EventOnMethodChange(); });
    QCheckBox* m_Dhcp = Ui::CheckBox({}, [this] { ShowFields(); });
    QLabel* m_AddressLabel = Ui::Label("&IP Address:");
    Ui::TIpEdit* m_Address = new Ui::TIpEdit;
    Ui::TIpEdit* m_Address2 = new Ui::TIpEdit;
    Ui::TIpEdit* m_Mask = new Ui::TIpEdit;
    Ui::TIpEdit* m_Gateway = new Ui::TIpEdit;
    Ui::TIpEdit* m_Dns1 = new Ui::TIpEdit;
    Ui::TIpEdit* m_Dns2 = new Ui::TIpEdit;
    QPushButton* m_Filter = Ui::Button({}, Ui::TPicture::Filter, [this] { EventOnFilterClick(); });
    QPushButton* m_Set = Ui::Button("&Set", Ui::TPicture::Accept, [this] { EventOnSetClick(); });
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

// For devices that keep a VLAN ID and an SNTP server in place of the DNS servers. It plans one device at a time, and
// carries those two values through without showing them.
class TModuleBasicsIPConf2 final : public TModuleBasicsIPConf
{
public:
    TModuleBasicsIPConf2() : TModuleBasicsIPConf(TIpPlanner::TFirstServer::VlanId) {}
};
