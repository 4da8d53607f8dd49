// The rate limit pages of the two device generations.
#pragma once

#include "pages/NativePage.h"
#include "pages/PortLayout.h"
#include "ui/EditTable.h"

class TModulePortLimit final : public TNativePage
{
public:
    TModulePortLimit();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
};

class TModulePortLimit2 final : public TNativePage
{
public:
    TModulePortLimit2();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
    TPortLayout m_Layout;
};
