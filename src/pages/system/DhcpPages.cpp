#include "pages/system/DhcpPages.h"

#include "netutil/Address.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Services.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr int BindingColumn = 1;

// A binding keeps the number that was read beside its text. An edit replaces both, and only then is it checked.
TValue BindingAsRead(uint32_t ip)
{
    TValue binding(ip);
    binding.Bytes = IpToText(ip);
    return binding;
}

uint32_t AddressOf(const TValue& binding)
{
    return binding.Number != 0 ? uint32_t(binding.Number) : HostAddressOrZero(binding.Bytes.value_or(""));
}

} // namespace

TModuleBasicsDhcp::TModuleBasicsDhcp() : TNativePage("DHCP Server", TReadPlan::Of<TSessionBasicsDhcpGet>())
{
    Column{
        Form{
            {"&DHCP Server:", m_Server},
            {"&Start IP Address:", m_Start},
            {"&End IP Address:", m_End},
            {"Subnet &Mask:", m_Mask},
            {"&Gateway:", m_Gateway},
            {"D&NS:", m_Dns},
            {"&Lease Time:", Row{m_Lease, "sec"}},
        },
        Stretch{},
        Buttons{m_Apply},
    }
        .Fill(this);

    m_Lease->OnEdited([this] { m_LeaseTime = uint32_t(m_Lease->value()); });
    for (TIpEdit* edit : {m_Start, m_End, m_Mask, m_Gateway, m_Dns})
    {
        connect(edit, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { edit->SetIp(AddressIn(edit)); });
    }
}

void TModuleBasicsDhcp::Fill(const TDevice* device)
{
    const auto server = RecordOr<TPropertyBasicsDhcp>(device);
    m_Server->SetCode(server.Enabled);
    m_Start->SetIp(server.StartIp);
    m_End->SetIp(server.EndIp);
    m_Mask->SetIp(server.Netmask);
    m_Gateway->SetIp(server.Gateway);
    m_Dns->SetIp(server.Dns);
    m_LeaseTime = server.LeaseTime;
    m_Lease->SetValue(int(std::min<uint32_t>(m_LeaseTime, INT32_MAX)));
    UpdateControls();
}

// An unreadable netmask is 0, since 255.255.255.255 would pass for a good one.
uint32_t TModuleBasicsDhcp::AddressIn(const TIpEdit* edit) const
{
    if (edit == m_Gateway || edit == m_Dns)
        return HostAddressOrZero(edit->Bytes());
    return edit->Ip().value_or(edit == m_Mask ? 0 : LimitedBroadcastIp);
}

void TModuleBasicsDhcp::UpdateControls()
{
    const bool isServing = m_Server->Code() == 1;
    for (QWidget* field : QWidgetList{m_Start, m_End, m_Mask, m_Gateway, m_Dns, m_Lease})
        field->setEnabled(isServing);

    const uint32_t start = AddressIn(m_Start);
    const uint32_t end = AddressIn(m_End);
    m_Apply->setEnabled(!isServing ||
                        (IsValidIp(start) && IsValidIp(end) && start < end && IsValidNetmask(AddressIn(m_Mask))));
}

void TModuleBasicsDhcp::EventOnApplyClick()
{
    ApplySelected<TSessionBasicsDhcpSet>({.Enabled = m_Server->Code() == 1,
                                          .StartIp = AddressIn(m_Start),
                                          .EndIp = AddressIn(m_End),
                                          .Netmask = AddressIn(m_Mask),
                                          .Gateway = AddressIn(m_Gateway),
                                          .Dns = AddressIn(m_Dns),
                                          .LeaseTime = m_LeaseTime});
}

TModuleBasicsDhcpEntry::TModuleBasicsDhcpEntry()
    : TNativePage("Client Entries", TReadPlan::Of<TSessionBasicsDhcpEntry>())
{
    m_List->EnableSorting(0);
    Column{m_Total, m_List}.Fill(this);
}

void TModuleBasicsDhcpEntry::Fill(const TDevice* device)
{
    const TChoices types{"Error", "BootpTab", "Dynamic ", "Sniffed ", "Dbase   "};
    const TChoices states{"Unassigned", "Bootp", "DhcpOffer", "Dhcp"};
    TRows rows;
    if (const auto* list = ValidRecord<TPropertyBasicsDhcpEntry>(device))
        for (const auto& client : list->Entries)
            rows.push_back({TCell::Number(std::ssize(rows) + 1), TCell::Ip(client.Ip),
                            MacText(client.ClientId.Octets()).toLower(), types.TextOf(client.Type),
                            states.TextOf(client.Status), QString::number(client.Lease)});
    m_Total->setText(QString("Total %1 client entries:").arg(rows.size()));
    m_List->SetRows(std::move(rows));
}

TModuleBasicsDhcpPortIp::TModuleBasicsDhcpPortIp()
    : TNativePage("Port and IP Binding", TReadPlan::Of<TSessionPortNameGet, TSessionBasicsDhcpPortIpGet>())
{
    const auto shownAddress = [](const TValue& binding) { return IpText(AddressOf(binding)); };
    m_Table = new TEditTable("Ports", {TColumn::Fixed("Port No."),
                                       TColumn::Text("Port IP Binding", "&IP Address:", 15).WithFormat(shownAddress)});
    Column{m_Table, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModuleBasicsDhcpPortIp::Fill(const TDevice* device)
{
    m_Ports = ValidRecord<TPropertyPortName>(device) ? TPortLayout::Named(device) : TPortLayout::Numbered(device);
    std::vector<TPortBinding> bindings = RecordOr<TPropertyBasicsDhcpPortIp>(device).Entries;
    bindings.resize(size_t(m_Ports.EntryCount()));

    std::vector<TValues> rows;
    for (const TPort& port : m_Ports)
        rows.push_back({PortCaption(port.Row), BindingAsRead(bindings.at(size_t(port.Index)).Ip)});
    m_Table->SetRows(std::move(rows));
}

void TModuleBasicsDhcpPortIp::EventOnApplyClick()
{
    std::vector<TPortBinding> bindings(size_t(m_Ports.EntryCount()));
    for (const TPort& port : m_Ports)
        bindings.at(size_t(port.Index)).Ip = AddressOf(m_Table->Rows().at(size_t(port.Row)).at(BindingColumn));
    ApplySelected<TSessionBasicsDhcpPortIpSet>({bindings});
}
