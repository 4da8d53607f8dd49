#include "pages/switching/ModuleVlanPortBased.h"

#include "pages/switching/VlanPorts.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int VidColumn = 2;

// A group's mask goes by the entries of the port configuration.
constexpr TPortPosition MemberBit = &TPort::Entry;

TReadPlan Plan()
{
    return TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, TSessionVlanGet, TSessionVlanPortGet>()
        .OnFull<TSessionPortConfigGet, TSessionPortNameGet>()
        .OnPlain<TSessionPortConfigGet, TSessionVlanPortGet>();
}

TRows RowsOf(const std::vector<TPropertyVlanPortEntry>& groups, const TPortLayout& ports)
{
    TRows rows;
    for (const TPropertyVlanPortEntry& group : groups)
        rows.push_back({TCell::Number(std::ssize(rows) + 1), DeviceText(group.Name), TCell::Number(group.Vid),
                        TCell::Keyed(PortMaskText(group.Ports, ports, MemberBit), group.Ports.Bits())});
    return rows;
}

} // namespace

TModuleVlanPortBased::TModuleVlanPortBased() : TNativePage("Port Based VLAN", Plan())
{
    m_Add = Button("&Add", TPicture::Add, [this] { ApplySelected<TSessionVlanPortAdd>(GetGroupParam()); });
    m_Edit = Button("&Edit", TPicture::Edit, [this] { ApplySelected<TSessionVlanPortEdit>(GetGroupParam()); });
    m_Delete = Button("&Delete", TPicture::Delete, [this] { ApplySelected<TSessionVlanPortDel>({m_Vid->value()}); });
    SetDefaultButton(m_Add);

    m_List->SortWithColumnDirections();
    m_List->AlignRight(VidColumn);
    m_List->OnSelectionChanged = [this] { EventOnListSelectItem(); };
    connect(m_GroupName, &QLineEdit::textEdited, this, [this] { EventOnInputChange(); });
    m_Vid->OnEdited([this] { EventOnInputChange(); });
    m_Ports->OnClicked = [this](int) { EventOnInputChange(); };

    Column{
        m_List,
        Form{{"Group &Name:", m_GroupName}, {"&VLAN ID:", m_Vid}, {"&Member Port:", m_Ports}},
        Buttons{m_Delete, m_Edit, m_Add},
    }
        .Fill(this);
}

void TModuleVlanPortBased::Fill(const TDevice* device)
{
    const bool isLive = MayBeInVlanMode(device, TVlanSettings::PortBased);
    setEnabled(isLive);
    Clear();
    if (!isLive || !ValidRecord<TPropertyPortName>(device) || !ValidRecord<TPropertyPortConfig>(device))
        return;

    const TPortLayout ports = TPortLayout::Configured(device).Maskable(MemberBit);
    m_Ports->SetPorts(ports.NameChoices(MemberBit));
    const auto* table = ValidRecord<TPropertyVlanPort>(device);
    if (!table)
        return ShowMessage("Retrieve vlan port info failed!");
    m_Groups = table->Entries;
    m_List->SetRows(RowsOf(m_Groups, ports));
}

void TModuleVlanPortBased::Clear()
{
    m_List->Clear();
    m_Groups.clear();
    m_Ports->SetPorts({});
    m_GroupName->SetBytes({});
    m_Vid->SetValue(1);
    OfferButtons(false, false, false);
}

void TModuleVlanPortBased::OfferButtons(bool add, bool edit, bool remove)
{
    m_Add->setEnabled(add);
    m_Edit->setEnabled(edit);
    m_Delete->setEnabled(remove);
}

bool TModuleVlanPortBased::HasVid(int vid) const
{
    return std::ranges::find(m_Groups, vid, &TGroup::Vid) != m_Groups.end();
}

TModuleVlanPortBased::TGroup TModuleVlanPortBased::GetGroupParam() const
{
    return {.Vid = m_Vid->value(), .Ports = TPortMask(m_Ports->Mask()), .Name = m_GroupName->Bytes()};
}

void TModuleVlanPortBased::EventOnListSelectItem()
{
    const std::optional<int> row = m_List->SelectedRow();
    if (!row)
        return;
    const TGroup& group = m_Groups.at(*row);
    m_GroupName->SetBytes(group.Name);
    m_Vid->SetValue(group.Vid);
    m_Ports->SetMask(group.Ports.Bits());
    OfferButtons(false, true, true);
}

void TModuleVlanPortBased::EventOnInputChange()
{
    const TGroup group = GetGroupParam();
    const bool isComplete = !group.Name.empty() && !group.Ports.IsEmpty();
    const bool isKnown = HasVid(group.Vid);
    OfferButtons(isComplete && !isKnown, isComplete && isKnown, isKnown);
}
