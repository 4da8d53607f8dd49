#include "pages/redundancy_security/MacListPages.h"

#include "protocol/sessions/Ports.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

// When the names cannot be read, a port configuration from earlier still leads on to the entries.
TReadPlan StaticEntriesPlan()
{
    return TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, TSessionSecurityMac2StaticGet>()
        .After<TSessionPortNameGet>([](TDevice& device) {
            const int started = QueryDeviceIfValid<TSessionPortConfigGet, TPropertyPortName>(&device);
            return started ? started : QueryDeviceIfValid<TSessionSecurityMac2StaticGet, TPropertyPortConfig>(&device);
        });
}

} // namespace

// Port security

TModuleSecurityPort::TModuleSecurityPort()
    : TEntryListPage("Port Security",
                     TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, TSessionSecurityPortGet>(),
                     {"Port No.", "MAC Address"}, "&Delete")
{
    m_List->SortWithColumnDirections();
    connect(m_MAC, &QLineEdit::textChanged, this, [this] { m_PortOfMac = m_Port->Code(); });
    SetInputs(Row{"&MAC Address:", m_MAC, "&Port No.:", m_Port});
}

std::vector<TPropertySecurityPortEntry> TModuleSecurityPort::ReadEntries(const TDevice* device)
{
    m_MAC->clear();
    m_Port->SetChoices({});
    const auto* const record = ValidRecord<TPropertySecurityPort>(device);
    const auto* const config = ValidRecord<TPropertyPortConfig>(device);
    if (!record || !config || !ValidRecord<TPropertyPortName>(device))
        return {};
    TChoices ports;
    for (const TPropertyPortConfigEntry& entry : config->Entries)
        ports.emplace_back(entry.Port, PortNameOf(*device, entry.Port));
    m_Port->SetChoices(ports);
    return record->Entries;
}

TRow TModuleSecurityPort::RowOf(const TEntry& entry, int) const
{
    return {Isolated(PortNameOf(*ModuleCallback().GetCurrentDevice(), entry.Port)), MacCell(entry.Mac)};
}

void TModuleSecurityPort::ShowEntry(const TEntry& entry)
{
    m_Port->SetCode(entry.Port);
    m_MAC->SetMac(entry.Mac.Octets());
    m_PortOfMac = entry.Port;
}

std::optional<TPropertySecurityPortEntry> TModuleSecurityPort::TypedEntry() const
{
    const std::optional<TMacAddr> mac = TypedMac(*m_MAC);
    if (!mac)
        return std::nullopt;
    // An entry on a port that is not on offer can only be deleted.
    const TEntry entry{m_Port->Code(), *mac};
    return m_Port->HasChoice() || IsListed(entry) ? std::optional(entry) : std::nullopt;
}

bool TModuleSecurityPort::IsSame(const TEntry& listed, const TEntry& typed) const
{
    return listed.Mac == typed.Mac && listed.Port == m_PortOfMac;
}

void TModuleSecurityPort::Add(const TEntry& entry)
{
    ApplySelected<TSessionSecurityPortAdd>(entry);
}

void TModuleSecurityPort::Remove(const TEntry& entry)
{
    ApplySelected<TSessionSecurityPortDel>({entry.Mac});
}

// Blacklist

TModuleSecurityMac::TModuleSecurityMac()
    : TEntryListPage("MAC Blacklist", TReadPlan::Of<TSessionSecurityMacGet>(), {"MAC Address"}, "&Delete")
{
    SetInputs(Row{"&MAC Address:", m_MAC});
    // A click loads the row even when it is selected already.
    connect(m_List, &QAbstractItemView::clicked, this, m_List->OnSelectionChanged);
}

std::vector<TMacAddr> TModuleSecurityMac::ReadEntries(const TDevice* device)
{
    m_MAC->clear();
    return RecordOr<TPropertySecurityMac>(device).Entries;
}

void TModuleSecurityMac::Add(const TMacAddr& mac)
{
    ApplySelected<TSessionSecurityMacAdd>({mac});
}

void TModuleSecurityMac::Remove(const TMacAddr& mac)
{
    ApplySelected<TSessionSecurityMacDel>({mac});
}

// Filtering by VLAN

TModuleSecurityMac2Filter::TModuleSecurityMac2Filter()
    : TVlanMacPage("MAC Filtering", TReadPlan::Of<TSessionSecurityMac2FilterGet>(), {"", "MAC Address", "VLAN ID"})
{
    m_List->AlignRight(2);
    SetInputs(Row{"&MAC Address:", m_Mac, "&VID:", m_VlanId});
}

std::vector<TPropertySecurityMac2FilterEntry> TModuleSecurityMac2Filter::ReadEntries(const TDevice* device)
{
    SortByRowNumber();
    return RecordOr<TPropertySecurityMac2Filter>(device).Entries;
}

TRow TModuleSecurityMac2Filter::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number), MacCell(entry.Mac), TCell::Number(entry.VlanId)};
}

void TModuleSecurityMac2Filter::Add(const TEntry& entry)
{
    ApplySelected<TSessionSecurityMac2FilterAdd>(entry);
}

void TModuleSecurityMac2Filter::Remove(const TEntry& entry)
{
    ApplySelected<TSessionSecurityMac2FilterDel>(entry);
}

// Static entries

TModuleSecurityMac2Static::TModuleSecurityMac2Static()
    : TVlanMacPage("Static MAC Addresses", StaticEntriesPlan(), {"", "MAC Address", "Port", "VLAN ID"})
{
    m_List->AlignRight(3);
    SetInputs(Row{"&MAC Address:", m_Mac, "&Port:", m_Port, "&VID:", m_VlanId});
}

std::vector<TPropertySecurityMac2StaticEntry> TModuleSecurityMac2Static::ReadEntries(const TDevice* device)
{
    SortByRowNumber();
    m_Layout = TPortLayout::Configured(device);
    m_Port->SetChoices(m_Layout.NameChoices());
    std::vector<TEntry> entries = RecordOr<TPropertySecurityMac2Static>(device).Entries;
    std::erase_if(entries, [this](const TEntry& entry) { return !m_Layout.Find(entry.Port); });
    return entries;
}

TRow TModuleSecurityMac2Static::RowOf(const TEntry& entry, int number) const
{
    const TPort& port = *m_Layout.Find(entry.Port);
    return {TCell::Number(number), MacCell(entry.Mac), TCell::Keyed(Isolated(port.Name), port.Row),
            TCell::Number(entry.VlanId)};
}

void TModuleSecurityMac2Static::ShowEntry(const TEntry& entry)
{
    m_Port->SetCode(entry.Port);
    TVlanMacPage::ShowEntry(entry);
}

std::optional<TPropertySecurityMac2StaticEntry> TModuleSecurityMac2Static::TypedEntry() const
{
    std::optional<TEntry> entry = TVlanMacPage::TypedEntry();
    if (!entry || !m_Port->HasChoice())
        return std::nullopt;
    entry->Port = m_Port->Code();
    return entry;
}

void TModuleSecurityMac2Static::Add(const TEntry& entry)
{
    ApplySelected<TSessionSecurityMac2StaticAdd>(entry);
}

void TModuleSecurityMac2Static::Remove(const TEntry& entry)
{
    ApplySelected<TSessionSecurityMac2StaticDel>(entry);
}
