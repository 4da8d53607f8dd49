// The page that enables ports and sets their speed, flow control and security.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModulePortConfig final : public TNativePage
{
public:
    TModulePortConfig();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
    int m_EntryCount = 0;
};
