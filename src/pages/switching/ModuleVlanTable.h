// The read-only overview of a device's VLANs in either mode, for each variant of the 802.1Q port page.
#pragma once

#include "pages/TablePage.h"
#include "protocol/sessions/Vlan.h"

class TVlanTablePage : public TTablePage
{
protected:
    // Takes the Get of the 802.1Q table.
    template <class TGet>
    explicit TVlanTablePage(std::type_identity<TGet>);

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) final;

    const Intp::TVlan8021qTable& (*m_TableOf)(const Intp::TDevice&);
};

class TModuleVlanTable final : public TVlanTablePage
{
public:
    TModuleVlanTable();
};

class TModuleVlanTable2 final : public TVlanTablePage
{
public:
    TModuleVlanTable2();
};
