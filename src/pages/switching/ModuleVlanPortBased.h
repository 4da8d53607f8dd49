// The page that adds, edits and deletes port-based VLAN groups, one at a time.
#pragma once

#include "pages/NativePage.h"
#include "protocol/sessions/Vlan.h"
#include "ui/PortChecks.h"
#include "ui/Table.h"

class TModuleVlanPortBased final : public TNativePage
{
public:
    TModuleVlanPortBased();

private:
    using TGroup = Intp::TPropertyVlanPortEntry;

    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override { Clear(); }
    void Clear();
    void OfferButtons(bool add, bool edit, bool remove);
    bool HasVid(int vid) const;
    TGroup GetGroupParam() const;
    void EventOnListSelectItem();
    void EventOnInputChange();

    std::vector<TGroup> m_Groups;
    Ui::TTable* m_List = new Ui::TTable("Groups", {"", "Group Name", "VLAN ID", "Member Ports"});
    Ui::TTextEdit* m_GroupName = new Ui::TTextEdit(TGroup::NameSize);
    Ui::TSpinBox* m_Vid = new Ui::TSpinBox(1, Intp::MaxVid);
    Ui::TPortChecks* m_Ports = new Ui::TPortChecks("Member Port");
    QPushButton* m_Add;
    QPushButton* m_Edit;
    QPushButton* m_Delete;
};
