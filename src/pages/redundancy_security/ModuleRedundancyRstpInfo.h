// The page that shows the root bridge and each port's state and role under RSTP.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/ValuePanel.h"
#include "ui/Table.h"

class TModuleRedundancyRstpInfo final : public TNativePage
{
public:
    TModuleRedundancyRstpInfo();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnListColumnClick(int column);

    TValuePanel* m_Root;
    Ui::TTable* m_List;
    // Each column alternates by itself, whichever was clicked in between.
    std::map<int, bool> m_Ascending;
};
