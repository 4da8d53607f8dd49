// The page that shows the MAC addresses on one port at a time.
#pragma once

#include "pages/NativePage.h"
#include "ui/Table.h"

class TModuleMonitorMac final : public TNativePage
{
public:
    TModuleMonitorMac();

private:
    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override { Fill(nullptr); }
    void ShowPort(const Intp::TDevice* device);

    Ui::TComboBox* m_Port = new Ui::TComboBox({}, [this] { ShowPort(ModuleCallback().GetCurrentDevice()); });
    Ui::TTable* m_List = new Ui::TTable("Addresses", {"", "MAC Address", "Type"});
    QLabel* m_Dynamic = Ui::Label("0");
    QLabel* m_Static = Ui::Label("0");
};
