// The multicast groups that a device has learnt by snooping. The two generations differ only in their command.
#pragma once

#include "pages/TablePage.h"
#include "protocol/sessions/Igmp.h"

template <class TGet>
class TIgmpTablePage final : public TTablePage
{
public:
    TIgmpTablePage();

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) override;
};

using TModuleIgmpTable = TIgmpTablePage<Intp::TSessionIgmpTable>;
using TModuleIgmp2Table = TIgmpTablePage<Intp::TSessionIgmp2Table>;

extern template class TIgmpTablePage<Intp::TSessionIgmpTable>;
extern template class TIgmpTablePage<Intp::TSessionIgmp2Table>;
