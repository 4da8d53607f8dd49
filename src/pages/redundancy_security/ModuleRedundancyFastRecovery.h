// The page that switches fast recovery on and ranks the ports that take part.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModuleRedundancyFastRecovery final : public TNativePage
{
public:
    TModuleRedundancyFastRecovery();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnActiveClick();
    void EventOnApplyClick();

    QCheckBox* m_Active = Ui::CheckBox("A&ctive", [this] { EventOnActiveClick(); });
    Ui::TEditTable* m_List;
};
