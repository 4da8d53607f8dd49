#include "pages/redundancy_security/IpGuardPages.h"

#include "protocol/sessions/Ports.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

template <class S>
TReadPlan AfterPorts()
{
    return TReadPlan::Chain<TSessionPortNameGet, TSessionPortConfigGet, S>();
}

// Address 0 marks a free slot.
template <class P>
auto UsedEntries(P record)
{
    std::erase_if(record.Entries, [](const auto& entry) { return entry.Ip == 0; });
    return std::move(record.Entries);
}

TChoices StatusChoices()
{
    return {"Active", "Supend"};
}

} // namespace

// Allow list

TModuleIPGuardAllowList::TModuleIPGuardAllowList()
    : TEntryListPage("IP Guard Allow List", AfterPorts<TSessionIPGuardAllowListGet>(),
                     {"IP ", "MAC Address", "Port", "Status"}, "&Delete"),
      m_Status(new TComboBox(StatusChoices(), [this] { m_StatusEdited = true; }))
{
    m_List->SortWithColumnDirections();
    connect(m_IpAddress, &QLineEdit::textChanged, this, [this] { LookUpBy(m_IpAddress); });
    connect(m_MAC, &QLineEdit::textChanged, this, [this] { LookUpBy(m_MAC); });
    SetInputs(Grid{{"&IP Address:", m_IpAddress, "&Port No.:", m_Port}, {"&MAC Address:", m_MAC, "Status:", m_Status}});
}

void TModuleIPGuardAllowList::LookUpBy(const QWidget* field)
{
    m_KeyField = field;
    m_PortOfMac = m_Port->Code();
    m_StatusEdited = false;
}

std::vector<TPropertyIPGuardAllowListEntry> TModuleIPGuardAllowList::ReadEntries(const TDevice* device)
{
    m_IpAddress->clear();
    m_MAC->clear();
    m_Port->SetChoices({});
    const auto* const record = ValidRecord<TPropertyIPGuardAllowList>(device);
    if (!record || !ValidRecord<TPropertyPortName>(device))
        return {};
    TChoices ports;
    for (int port = 0; port < device->GetPortNum(); ++port)
        ports.emplace_back(port, PortNameOf(*device, port));
    m_Port->SetChoices(ports);
    return UsedEntries(*record);
}

TRow TModuleIPGuardAllowList::RowOf(const THost& host, int) const
{
    return {IpText(host.Ip), MacCell(host.Mac), m_Port->itemText(host.Port), StatusChoices().TextOf(host.Suspended)};
}

void TModuleIPGuardAllowList::ShowEntry(const THost& host)
{
    m_Port->SetCode(host.Port);
    m_IpAddress->SetIp(host.Ip);
    m_Status->SetCode(host.Suspended);
    m_MAC->SetMac(host.Mac.Octets());
    LookUpBy(m_MAC);
}

// Deleting takes only the address.
std::optional<TPropertyIPGuardAllowListEntry> TModuleIPGuardAllowList::TypedEntry() const
{
    const std::optional<uint32_t> ip = TypedValidIp(*m_IpAddress);
    if (!ip)
        return std::nullopt;
    return THost{*ip, m_Port->Code(), TypedMac(*m_MAC).value_or(TMacAddr()), m_Status->Code() == 1};
}

bool TModuleIPGuardAllowList::IsSame(const THost& listed, const THost&) const
{
    if (m_KeyField == m_MAC)
        return listed.Mac == TypedMac(*m_MAC) && listed.Port == m_PortOfMac;
    return IpText(listed.Ip) == m_IpAddress->text();
}

TEntryListForm::TButtons TModuleIPGuardAllowList::ButtonsFor(const THost& typed) const
{
    const bool listed = IsListed(typed);
    const bool complete = m_MAC->Mac() && m_Port->HasChoice();
    return {.Add = complete && (!listed || m_StatusEdited), .Remove = listed};
}

void TModuleIPGuardAllowList::Add(const THost& host)
{
    ApplySelected<TSessionIPGuardAllowListAdd>(host);
}

void TModuleIPGuardAllowList::Remove(const THost& host)
{
    ApplySelected<TSessionIPGuardAllowListDel>({host.Ip});
}

// Super IP list

TModuleIPGuardSuperIPList::TModuleIPGuardSuperIPList()
    : TEntryListPage("IP Guard SuperIP List", AfterPorts<TSessionIPGuardSuperIPListGet>(), {"IP "}, "&Delete")
{
    SetInputs(Row{"&IP Address:", m_IpAddress});
}

std::vector<uint32_t> TModuleIPGuardSuperIPList::ReadEntries(const TDevice* device)
{
    m_IpAddress->clear();
    std::vector<uint32_t> addresses;
    for (const auto& entry : UsedEntries(RecordOr<TPropertyIPGuardSuperIPList>(device)))
        addresses.push_back(entry.Ip);
    return addresses;
}

void TModuleIPGuardSuperIPList::Add(const uint32_t& ip)
{
    ApplySelected<TSessionIPGuardSuperIPListAdd>({ip});
}

void TModuleIPGuardSuperIPList::Remove(const uint32_t& ip)
{
    ApplySelected<TSessionIPGuardSuperIPListDel>({ip});
}

// Monitor list

TModuleIPGuardMonitorList::TModuleIPGuardMonitorList()
    : TNativePage("IP Guard Monitor List", AfterPorts<TSessionIPGuardMonitorListGet>())
{
    QPushButton* const add = Button("&Add", TPicture::Add, [this] { EventOnAddClick(); });
    QPushButton* const clear =
        Button("&Clear", TPicture::Clear, [] { ApplySelected<TSessionIPGuardMonitorListClear>({}); });
    Column{m_List, Buttons{add, clear}}.Fill(this);
}

void TModuleIPGuardMonitorList::Fill(const TDevice* device)
{
    TRows rows;
    for (const auto& host : UsedEntries(RecordOr<TPropertyIPGuardMonitorList>(device)))
        rows.push_back({rows.size() < TIpGuardMarks::Capacity ? TCell::Check({}, false) : TCell(), TCell::Ip(host.Ip),
                        MacCell(host.Mac), Isolated(PortNameOf(*device, host.Port)),
                        QDateTime::fromSecsSinceEpoch(host.Time, Qt::UTC).toString("yyyyMMdd HH:mm")});
    m_List->SetRows(std::move(rows));
}

// The request names hosts by their rows, which on any other switch are other hosts.
void TModuleIPGuardMonitorList::EventOnAddClick()
{
    TIpGuardMarks marks;
    for (int row = 0; row < std::min<int>(m_List->RowCount(), TIpGuardMarks::Capacity); ++row)
        marks.Rows[row] = m_List->IsChecked(row);
    if (TDevice* const device = ModuleCallback().GetCurrentDevice())
        StartSession<TSessionIPGuardMonitorListAdd>(*device, nullptr, marks);
}
