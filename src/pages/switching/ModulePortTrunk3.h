// The trunk pages of the devices that report only their groups: one edits them, the other shows them.
#pragma once

#include "pages/TablePage.h"
#include "protocol/PortMask.h"
#include "ui/EditTable.h"
#include "ui/PortChecks.h"

class TModulePortTrunk3 final : public TNativePage
{
public:
    TModulePortTrunk3();

private:
    void Fill(const Intp::TDevice* device) override;
    Intp::TPortMask MembersOf(int row) const;
    bool AcceptsWorkPorts(int row, int64_t count) const;
    void EventOnRowSelected();
    void EventOnApplyClick();

    Ui::TEditTable* m_Table;
    Ui::TPortChecks* m_Member = new Ui::TPortChecks("Members", 8);
};

class TModulePortTrunk3Status final : public TTablePage
{
public:
    TModulePortTrunk3Status();

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) override;
};
