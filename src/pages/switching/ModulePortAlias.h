// The page that gives each port a free text.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModulePortAlias final : public TNativePage
{
public:
    TModulePortAlias();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
};
