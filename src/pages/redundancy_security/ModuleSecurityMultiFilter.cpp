#include "pages/redundancy_security/ModuleSecurityMultiFilter.h"

#include "pages/PortLayout.h"
#include "pages/redundancy_security/EntryFields.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int VlanColumn = 2;

} // namespace

TMultiFilterPage::TMultiFilterPage(TGeneration generation)
    : TEntryListPage("Multicast Filter",
                     generation == TGeneration::First ? TReadPlan::Of<TSessionSecurityMultiFilterGet>()
                                                      : TReadPlan::Of<TSessionSecurityMultiFilter2Get>(),
                     {"", "IP Address", "VLAN ID", "Member Port"}, "&Remove"),
      m_IsFirstGeneration(generation == TGeneration::First)
{
    m_Ip->SetByteLimit(17);
    const auto onGroupEdited = [this] { m_MembersEdited = false; };
    connect(m_Ip, &QLineEdit::textChanged, this, onGroupEdited);
    m_VlanId->OnEdited(onGroupEdited);
    m_Ports->OnClicked = [this](int) {
        m_MembersEdited = true;
        UpdateButtons();
    };
    SetInputs(Column{Row{"&IP Address:", m_Ip, "&VID:", m_VlanId}, Group{"&Port:", m_Ports}});
    m_VlanId->setVisible(m_IsFirstGeneration);
    m_List->setColumnHidden(VlanColumn, !m_IsFirstGeneration);
}

void TMultiFilterPage::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    if (device)
        TEntryListPage::Notify(device, code, param);
}

std::vector<TPropertySecurityMultiFilterEntry> TMultiFilterPage::ReadEntries(const TDevice* device)
{
    SortByRowNumber();
    m_MembersEdited = false;
    if (!device)
        return {};
    if (m_IsFirstGeneration)
    {
        OfferPorts(device->GetProperty<TPropertySecurityMultiFilter>().AvailablePorts, device->GetPortNum());
        return RecordOr<TPropertySecurityMultiFilter>(device).Entries;
    }
    OfferPorts(device->GetProperty<TPropertySecurityMultiFilter2>().AvailablePorts, device->GetPortNum());
    std::vector<TFilter> filters;
    for (const auto& entry : RecordOr<TPropertySecurityMultiFilter2>(device).Entries)
        filters.push_back({entry, m_VlanId->minimum()});
    return filters;
}

// The boxes that stay keep their ticks.
void TMultiFilterPage::OfferPorts(TPortMask available, int portCount)
{
    m_BitOfBox.clear();
    TChoices boxes;
    for (int port = 0; port < std::min(portCount, TPortMask::Capacity); ++port)
    {
        if (!available.IsEmpty() && !available.Has(port))
            continue;
        const int box = static_cast<int>(boxes.size());
        boxes.emplace_back(box, PortCaption(box));
        m_BitOfBox.push_back(m_IsFirstGeneration ? port : box);
    }
    const uint32_t ticks = m_Ports->Mask();
    m_Ports->SetPorts(boxes);
    m_Ports->SetMask(ticks);
}

TRow TMultiFilterPage::RowOf(const TFilter& filter, int number) const
{
    QString members;
    for (size_t box = 0; box < m_BitOfBox.size(); ++box)
        if (filter.MemberPorts.Has(m_BitOfBox[box]))
            members += QString::number(box + 1) + ',';
    // Only the numbers sort.
    return {TCell::Number(number), TCell::Keyed(IpText(filter.Ip), 0), TCell::Number(filter.VlanId),
            TCell::Keyed(members, 0)};
}

void TMultiFilterPage::ShowEntry(const TFilter& filter)
{
    m_MembersEdited = false;
    m_Ip->SetIp(filter.Ip);
    m_VlanId->SetValue(filter.VlanId);
    for (int box = 0; box < std::ssize(m_BitOfBox); ++box)
        m_Ports->SetChecked(box, filter.MemberPorts.Has(m_BitOfBox[box]));
}

std::optional<TPropertySecurityMultiFilterEntry> TMultiFilterPage::TypedEntry() const
{
    const std::optional<uint32_t> ip = TypedValidIp(*m_Ip);
    if (!ip)
        return std::nullopt;
    TPortMask members;
    for (const int box : m_Ports->CheckedPorts())
        members.Set(m_BitOfBox[box]);
    return TFilter{{members, *ip}, m_VlanId->value()};
}

// By the address as it is typed, whatever the VLAN.
bool TMultiFilterPage::IsSame(const TFilter& listed, const TFilter&) const
{
    return IpText(listed.Ip) == m_Ip->text();
}

TEntryListForm::TButtons TMultiFilterPage::ButtonsFor(const TFilter& typed) const
{
    const bool listed = IsListed(typed);
    return {.Add = !listed || m_MembersEdited, .Remove = listed};
}

void TMultiFilterPage::Add(const TFilter& filter)
{
    if (m_IsFirstGeneration)
        ApplySelected<TSessionSecurityMultiFilterAdd>(filter);
    else
        ApplySelected<TSessionSecurityMultiFilter2Add>(filter);
}

void TMultiFilterPage::Remove(const TFilter& filter)
{
    if (m_IsFirstGeneration)
        ApplySelected<TSessionSecurityMultiFilterDel>(filter);
    else
        ApplySelected<TSessionSecurityMultiFilter2Del>(filter);
}
