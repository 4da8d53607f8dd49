// The page of the Vellock ring: which switch is its root, and which ports take part.
#pragma once

#include "pages/NativePage.h"
#include "pages/PortLayout.h"
#include "pages/redundancy_security/RedundancyGuard.h"
#include "ui/Table.h"

class TModuleCorvish final : public TNativePage
{
public:
    TModuleCorvish();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnListViewSelectItem();
    void EventOnPortChange();
    void EventOnApplyClick();

    Ui::TComboBox* m_RootComboBox = new Ui::TComboBox({"Disable", "Enable", "Backup"});
    Ui::TTable* m_ListView = new Ui::TTable("Ports", {"Enable", "Port", "State"});
    QLabel* m_PortLabel = Ui::Label("Port:");
    Ui::TComboBox* m_PortComboBox = new Ui::TComboBox({"Disable", "Enable"}, [this] { EventOnPortChange(); });
    TRedundancyGuard m_Guard{Intp::TPropertyRedundancy::Corvish};
    std::vector<TPort> m_Listed;
    Intp::TPortMask m_EnableMask;
    int m_PortCount = 0; // 0 fits no device, so nothing is sent without a valid record
};
