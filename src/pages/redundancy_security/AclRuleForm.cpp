#include "pages/redundancy_security/AclRuleForm.h"

#include "netutil/Address.h"
#include "ui/Layout.h"

using namespace Ui;

namespace
{

using TRule = Intp::TPropertySecurityAclEntry;

constexpr int CustomCode = -2;

std::optional<uint32_t> AddressOrZero(const TIpEdit& edit)
{
    return edit.text().isEmpty() ? 0 : edit.Ip();
}

} // namespace

TAclRuleForm::TNumberChoice::TNumberChoice(TChoices known, int minimum, int maximum)
    : Custom(new TSpinBox(minimum, maximum))
{
    known.emplace_back(CustomCode, "Custom");
    List = new TComboBox(known);
}

void TAclRuleForm::TNumberChoice::SetValue(int value) const
{
    List->SetCode(value);
    if (List->HasChoice())
        return;
    List->SetCode(CustomCode);
    Custom->SetValue(value);
}

int TAclRuleForm::TNumberChoice::Value() const
{
    return IsCustom() ? Custom->value() : List->Code();
}

bool TAclRuleForm::TNumberChoice::IsCustom() const
{
    return List->Code() == CustomCode;
}

void TAclRuleForm::TSubnetFields::SetValue(uint32_t ip, uint32_t mask) const
{
    Address->SetIp(ip);
    Mask->SetIp(mask);
}

std::optional<TIpMask> TAclRuleForm::TSubnetFields::Value() const
{
    if (IsAny())
        return TIpMask();
    const std::optional<uint32_t> ip = Address->Ip();
    const std::optional<uint32_t> mask = AddressOrZero(*Mask);
    if (!ip || !IsValidIp(*ip) || !mask || !IsValidNetmask(*mask))
        return std::nullopt;
    return TIpMask{*ip, *mask};
}

bool TAclRuleForm::TSubnetFields::IsAny() const
{
    return AddressOrZero(*Address) == 0U;
}

TAclRuleForm::TAclRuleForm()
    : m_L3Protocol({{0, "ANY"}, {TRule::Arp, "ARP"}, {TRule::Ipx, "IPX"}, {TRule::Ipv4, "IPv4"}}, 0, 65535),
      m_L4Protocol({{TRule::AnyProtocol, "ANY"},
                    {TRule::Icmp, "ICMP"},
                    {TRule::Igmp, "IGMP"},
                    {TRule::Tcp, "TCP"},
                    {TRule::Udp, "UDP"}},
                   0, 255),
      m_TcpPort({{0, "ANY"}, {21, "FTP (21)"}, {80, "HTTP (80)"}}, 1, 65535),
      m_UdpPort({{0, "ANY"}, {69, "TFTP (69)"}}, 1, 65535)
{
    m_EtherCustomPanel = Row{"Protocol &Number:", m_L3Protocol.Custom, m_L3ProtocolCustomHex}.ToWidget();
    const Grid ipFields{
        {"IP &Fragment:", m_IpFragment},
        {"&Source IP:", m_Source.Address, "Source Mask:", m_Source.Mask},
        {"Destination IP:", m_Destination.Address, "Destination Mask:", m_Destination.Mask},
        {"L4 Protocol:", m_L4Protocol.List, "Protocol &Number:", m_L4Protocol.Custom, m_L4ProtocolCustomHex},
        {"TCP Port:", m_TcpPort.List, "Port Number:", m_TcpPort.Custom},
        {"UDP Port:", m_UdpPort.List, "Port Number:", m_UdpPort.Custom},
    };
    m_EtherIpPanel = Group{"IPv4", ipFields}.Widget();
    Column{
        Form{{"&Group ID:", m_GroupId},
             {"A&ction:", m_Action},
             {"&VLAN ID:", Row{m_VlanId, "(0 as ANY)"}},
             {"Packet &Type:", Row{m_L3Protocol.List, m_EtherCustomPanel}}},
        m_EtherIpPanel,
    }
        .FillFlush(this);

    const auto follow = [this] { FollowInputs(); };
    for (const TNumberChoice* choice : {&m_L3Protocol, &m_L4Protocol, &m_TcpPort, &m_UdpPort})
    {
        choice->List->OnChosen(follow);
        choice->Custom->OnEdited(follow);
    }
    for (const TSubnetFields* subnet : {&m_Source, &m_Destination})
        connect(subnet->Address, &QLineEdit::textChanged, this, follow);
    FollowInputs();
}

void TAclRuleForm::SetRule(const TRule& rule)
{
    m_GroupId->SetValue(rule.GroupId);
    m_Action->SetCode(rule.Permit);
    m_VlanId->SetValue(rule.VlanId);
    m_L3Protocol.SetValue(rule.EtherType);
    if (rule.EtherType == TRule::Ipv4)
    {
        m_IpFragment->SetCode(rule.IpFragment);
        m_Source.SetValue(rule.IpSrcAddr, rule.IpSrcMask);
        m_Destination.SetValue(rule.IpDstAddr, rule.IpDstMask);
        m_L4Protocol.SetValue(rule.L4Protocol);
        if (const TNumberChoice* port = PortChoice())
            port->SetValue(rule.L4Port);
    }
    FollowInputs();
}

std::optional<TRule> TAclRuleForm::Rule() const
{
    TRule rule{.GroupId = m_GroupId->value(),
               .Permit = m_Action->Code() == 1,
               .VlanId = m_VlanId->value(),
               .EtherType = m_L3Protocol.Value()};
    if (rule.EtherType != TRule::Ipv4)
        return rule;

    const std::optional<TIpMask> source = m_Source.Value();
    const std::optional<TIpMask> destination = m_Destination.Value();
    if (!source || !destination)
        return std::nullopt;
    rule.IpFragment = m_IpFragment->Code() == 1;
    rule.IpSrcAddr = source->Ip;
    rule.IpSrcMask = source->Mask;
    rule.IpDstAddr = destination->Ip;
    rule.IpDstMask = destination->Mask;
    rule.L4Protocol = m_L4Protocol.Value();
    rule.L4Port = PortChoice() ? PortChoice()->Value() : 0;
    return rule;
}

// Null for a protocol without ports.
const TAclRuleForm::TNumberChoice* TAclRuleForm::PortChoice() const
{
    if (m_L4Protocol.Value() == TRule::Tcp)
        return &m_TcpPort;
    return m_L4Protocol.Value() == TRule::Udp ? &m_UdpPort : nullptr;
}

// Goes by the numbers, since IPv4, TCP and UDP can also be entered as custom ones.
void TAclRuleForm::FollowInputs()
{
    m_EtherCustomPanel->setVisible(m_L3Protocol.IsCustom());
    m_EtherIpPanel->setVisible(m_L3Protocol.Value() == TRule::Ipv4);
    m_L4Protocol.Custom->setVisible(m_L4Protocol.IsCustom());
    m_L4ProtocolCustomHex->setVisible(m_L4Protocol.IsCustom());
    m_L3ProtocolCustomHex->setText(QString::asprintf("(Hex: 0x%04X)", m_L3Protocol.Custom->value()));
    m_L4ProtocolCustomHex->setText(QString::asprintf("(Hex: 0x%02X)", m_L4Protocol.Custom->value()));
    for (const TNumberChoice* port : {&m_TcpPort, &m_UdpPort})
    {
        port->List->setVisible(port == PortChoice());
        port->Custom->setVisible(port == PortChoice());
        port->Custom->setEnabled(port->IsCustom());
    }
    for (const TSubnetFields* subnet : {&m_Source, &m_Destination})
    {
        subnet->Mask->setEnabled(!subnet->IsAny());
        if (subnet->IsAny())
            subnet->Mask->SetIp(0);
    }
}
