#include "pages/switching/ModulePortTrunk3.h"

#include "pages/InputChecks.h"
#include "pages/PortLayout.h"
#include "protocol/sessions/Trunks.h"
#include "ui/Layout.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    TypeColumn = 1,
    MemberColumn,
    WorkPortsColumn
};

const TChoices GroupTypes{"Static", "802.3ad LACP"};

QString MemberText(TPortMask members)
{
    QStringList numbers;
    for (int port = 0; port < TPortMask::Capacity; ++port)
        if (members.Has(port))
            numbers << QString::number(port + 1);
    return numbers.join(", ");
}

} // namespace

TModulePortTrunk3::TModulePortTrunk3() : TNativePage("Port Trunk", TReadPlan::Of<TSessionPortTrunk3Get>())
{
    const auto memberText = [](const TValue& mask) {
        return MemberText(TPortMask(static_cast<uint32_t>(mask.Number)));
    };
    m_Table = new TEditTable("Groups", {TColumn::Fixed("Group ID"), TColumn::Choice("Type", "&Type:", GroupTypes),
                                        TColumn::Fixed("Member Ports").WithFormat(memberText),
                                        TColumn::Number("Workports", "Workports:", -9999, 9999)});
    m_Table->Accepts = [this](int row, int column, const TValue& value) {
        return column != WorkPortsColumn || AcceptsWorkPorts(row, value.Number);
    };
    m_Table->OnRowSelected = [this] { EventOnRowSelected(); };
    m_Member->OnClicked = [this](int) { m_Table->Set(m_Table->SelectedRow().value(), MemberColumn, m_Member->Mask()); };
    Column{m_Table, Form{{"&Members:", m_Member}}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModulePortTrunk3::Fill(const TDevice* device)
{
    auto groups = RecordOr<TPropertyPortTrunk3>(device).Entries;
    groups.resize(device ? device->GetModel().TrunkGroupNum : 0);
    std::vector<TValues> rows;
    rows.reserve(groups.size());
    for (const TPropertyPortTrunk3Entry& group : groups)
        rows.push_back(
            {TrunkCaption(static_cast<int>(rows.size())), group.Lacp, group.Members.Bits(), group.WorkPorts});
    m_Table->SetRows(std::move(rows));
    m_Member->SetPorts(TPortLayout::Numbered(device).Maskable().NameChoices());
    EventOnRowSelected();
}

TPortMask TModulePortTrunk3::MembersOf(int row) const
{
    return TPortMask(static_cast<uint32_t>(m_Table->Number(row, MemberColumn)));
}

bool TModulePortTrunk3::AcceptsWorkPorts(int row, int64_t count) const
{
    if (count > 0 && m_Table->Number(row, TypeColumn) == 0)
        ShowMessage("For 802.3ad LACP only");
    else if (count > MembersOf(row).Count())
        ShowMessage("The number of WorkPort can't large than the number of members.");
    else
        return CheckNumber("Workports", count, UINT8_MAX);
    return false;
}

void TModulePortTrunk3::EventOnRowSelected()
{
    const std::optional<int> row = m_Table->SelectedRow();
    m_Member->setEnabled(row.has_value());
    m_Member->SetMask(row ? MembersOf(*row).Bits() : 0);
}

void TModulePortTrunk3::EventOnApplyClick()
{
    TSessionPortTrunk3Set::TRequest request;
    for (int row = 0; row < m_Table->RowCount(); ++row)
        request.Entries.push_back({.Members = MembersOf(row),
                                   .Lacp = m_Table->Number(row, TypeColumn) == 1,
                                   .WorkPorts = static_cast<int>(m_Table->Number(row, WorkPortsColumn))});
    ApplySelected<TSessionPortTrunk3Set>(request);
}

TModulePortTrunk3Status::TModulePortTrunk3Status()
    : TTablePage("Port Trunk Status", TReadPlan::Of<TSessionPortTrunk3Get>().OnPlain<>(),
                 {"Group ID", "Type", "Member Ports"})
{}

TRows TModulePortTrunk3Status::ReadRows(const TDevice& device)
{
    TRows rows;
    for (const TPropertyPortTrunk3Entry& group : RecordOr<TPropertyPortTrunk3>(&device).Entries)
        rows.push_back(
            {TrunkCaption(static_cast<int>(rows.size())), GroupTypes.TextOf(group.Lacp), MemberText(group.Members)});
    return rows;
}
