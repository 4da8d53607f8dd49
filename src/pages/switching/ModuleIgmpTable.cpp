#include "pages/switching/ModuleIgmpTable.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Ports.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int VidColumn = 2;

// Members are named by their running number, which placeholders do not count in.
TRows RowsOf(const std::vector<TPropertyIgmpTableEntry>& groups, const TPortLayout& ports)
{
    TRows rows;
    for (const TPropertyIgmpTableEntry& group : groups)
    {
        QStringList members;
        for (const TPort& port : ports.Members(group.Ports))
            members << QString::number(port.Row + 1);
        rows.push_back({TCell::Number(std::ssize(rows) + 1), TCell::Ip(group.Group), TCell::Number(group.Vid),
                        TCell::Keyed(members.join(", "), group.Ports.Bits())});
    }
    return rows;
}

} // namespace

template <class TGet>
TIgmpTablePage<TGet>::TIgmpTablePage()
    : TTablePage("IGMP Snooping Table", TReadPlan::Of<TSessionPortNameGet, TGet>(),
                 {"", "IP Address", "VLAN ID", "Member Port"})
{
    m_List->AlignRight(VidColumn);
}

template <class TGet>
TRows TIgmpTablePage<TGet>::ReadRows(const TDevice& device)
{
    return RowsOf(RecordOr<typename TGet::TProperty>(&device).Entries, TPortLayout::NamedOrNumbered(&device));
}

template class TIgmpTablePage<TSessionIgmpTable>;
template class TIgmpTablePage<TSessionIgmp2Table>;
