#include "pages/redundancy_security/ModuleSecurityAcl.h"

#include "pages/redundancy_security/AclRuleForm.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr size_t FirstIpColumn = 5;

TCell NamedNumberCell(int number, const TChoices& names, const char* otherwise)
{
    return TCell::Keyed(names.IndexOf(number) < 0 ? QString::asprintf(otherwise, number) : names.TextOf(number),
                        number);
}

// Sorts by address, then by mask.
TCell SubnetCell(uint32_t ip, uint32_t mask)
{
    constexpr int64_t Half = int64_t{1} << 31;
    return TCell::Keyed(ip == 0 ? "ANY" : IpText(ip) + '/' + IpText(mask), (ip - Half) * (2 * Half) + mask);
}

} // namespace

TModuleSecurityAcl::TModuleSecurityAcl()
    : TEntryListPage("Access Control List", TReadPlan::Of<TSessionSecurityAclGet>(),
                     {"", "Group ID", "Action", "VLAN ID", "L3 Type", "IP Fragment", "Source IP/Mask",
                      "Destination IP/Mask", "L4 Protocol", "TCP/UDP Port"},
                     "&Remove"),
      m_Form(new TAclRuleForm)
{
    for (const int numbers : {1, 3, 9})
        m_List->AlignRight(numbers);
    SetInputs(m_Form);
}

std::vector<TPropertySecurityAclEntry> TModuleSecurityAcl::ReadEntries(const TDevice* device)
{
    SortByRowNumber();
    return RecordOr<TPropertySecurityAcl>(device).Entries;
}

TRow TModuleSecurityAcl::RowOf(const TRule& rule, int number) const
{
    TRow row{
        TCell::Number(number),
        TCell::Number(rule.GroupId),
        TCell::Keyed(rule.Permit ? "Permit" : "Deny", rule.Permit),
        NamedNumberCell(rule.VlanId, {{0, "ANY"}}, "%d"),
        NamedNumberCell(rule.EtherType, {{0, "ANY"}, {TRule::Ipv4, "IP"}, {TRule::Arp, "ARP"}, {TRule::Ipx, "IPX"}},
                        "0x%04X"),
        TCell::Keyed(rule.IpFragment ? "Check" : "Uncheck", rule.IpFragment),
        SubnetCell(rule.IpSrcAddr, rule.IpSrcMask),
        SubnetCell(rule.IpDstAddr, rule.IpDstMask),
        NamedNumberCell(rule.L4Protocol, {{TRule::Tcp, "TCP"}, {TRule::Udp, "UDP"}, {TRule::AnyProtocol, "ANY"}},
                        "0x%04X"),
        NamedNumberCell(rule.L4Port, {{0, "ANY"}, {21, "FTP"}, {69, "TFTP"}, {80, "HTTP"}}, "%d"),
    };
    if (rule.L4Protocol != TRule::Tcp && rule.L4Protocol != TRule::Udp)
        row.Cells.back().Text.clear();
    if (rule.EtherType != TRule::Ipv4)
        for (TCell& cell : std::span(row.Cells).subspan(FirstIpColumn))
            cell.Text.clear();
    return row;
}

void TModuleSecurityAcl::ShowEntry(const TRule& rule)
{
    m_Form->SetRule(rule);
}

std::optional<TPropertySecurityAclEntry> TModuleSecurityAcl::TypedEntry() const
{
    return m_Form->Rule();
}

void TModuleSecurityAcl::Add(const TRule& rule)
{
    ApplySelected<TSessionSecurityAclAdd>(rule);
}

void TModuleSecurityAcl::Remove(const TRule& rule)
{
    ApplySelected<TSessionSecurityAclDel>(rule);
}
