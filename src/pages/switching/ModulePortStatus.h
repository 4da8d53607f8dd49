// The pages that show each port's live state; the second adds its trunk group and its security setting.
#pragma once

#include "pages/TablePage.h"

class TModulePortStatus final : public TTablePage
{
public:
    TModulePortStatus();

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) override;
};

class TModulePortStatus2 final : public TTablePage
{
public:
    TModulePortStatus2();

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) override;
};
