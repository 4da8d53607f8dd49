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

    TValuePanel* m_Root;
    Ui::TTable* m_List;
};
