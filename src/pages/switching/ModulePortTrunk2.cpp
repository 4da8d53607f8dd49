#include "pages/switching/ModulePortTrunk2.h"

#include "pages/InputChecks.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QGridLayout>

using namespace Intp;
using namespace Ui;

namespace
{

using TGroup = TPropertyPortTrunk3Entry;

constexpr int ActivityColumn = 1;

TReadPlan NamesAndTrunks()
{
    return TReadPlan::Of<TSessionPortNameGet, TSessionPortTrunkGet2>();
}

// The groups and then the activity entry; none, and a message, when they could not be read.
std::vector<TPropertyPortTrunk2Entry> ReadTrunks(const TDevice* device)
{
    if (!device)
        return {};
    const auto& record = device->GetProperty<TPropertyPortTrunk2>();
    if (record.Valid)
        return record.Entries;
    ShowReadFailure();
    return {};
}

bool CheckWorkPorts(const TGroup& group)
{
    if (group.Lacp && group.WorkPorts < 1)
        ShowMessage("work ports should be at last one port");
    else if (group.Lacp && group.WorkPorts > group.Members.Count())
        ShowMessage("work ports should be smaller than Group ports");
    else if (!group.Lacp && group.WorkPorts != group.Members.Count())
        ShowMessage("work ports must be the same as group ports in Static Trunking Group");
    else
        return true;
    return false;
}

TPortMask LacpMembers(std::span<const TGroup> groups)
{
    TPortMask members;
    for (const TGroup& group : groups)
        if (group.Lacp)
            members = members | group.Members;
    return members;
}

std::span<const TGroup> GroupsOf(const TTrunk2Request& table)
{
    return std::span(table.Entries).first(table.Entries.empty() ? 0 : table.Entries.size() - 1);
}

void SendIfSound(const TTrunk2Request& table)
{
    if (std::ranges::all_of(GroupsOf(table), CheckWorkPorts))
        ApplySelected<TSessionPortTrunkSet2>(table);
}

TRows LacpRows(int number, const TPropertyPortTrunk2Entry& group, const TPortLayout& layout)
{
    QStringList actors;
    QStringList partners;
    for (size_t i = 0; i < group.ActorPorts.size(); ++i)
    {
        if (IsAnyOf(0, {group.ActorPorts[i], group.ActorKeys[i], group.ActorPortPriorities[i], group.PartnerPorts[i],
                        group.PartnerKeys[i], group.PartnerPortPriorities[i]}))
            break;
        const TPort* const listed = layout.Find(group.ActorPorts[i] - 1);
        actors << QString::asprintf("%d-%d-%d-%s", listed ? listed->Row + 1 : group.ActorPorts[i], group.ActorKeys[i],
                                    group.ActorPortPriorities[i], group.Selected[i] ? "selected" : "standby");
        partners << QString::asprintf("%d-%d-%d", group.PartnerPorts[i], group.PartnerKeys[i],
                                      group.PartnerPortPriorities[i]);
    }
    return {{QString("LACP Group%1-Actor").arg(number), QString::number(group.ActorPriority),
             DeviceText(group.ActorMac), actors.join(", ")},
            {QString("LACP Group%1-Partner").arg(number), QString::number(group.PartnerPriority),
             DeviceText(group.PartnerMac), partners.join(", ")}};
}

TRow StaticRow(int number, const TGroup& group, const TPortLayout& layout)
{
    QStringList members;
    for (const TPort& port : layout.Members(group.Members))
        members << QString::number(port.Row + 1);
    return {QString("Static Trunking Group%1").arg(number), "", "", members.join(", ")};
}

} // namespace

TModulePortTrunk2::TModulePortTrunk2() : TNativePage("Port Trunk", NamesAndTrunks())
{
    m_ScrollBox->setWidgetResizable(true);
    Column{Growing(m_ScrollBox), Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(this);
}

void TModulePortTrunk2::Fill(const TDevice* device)
{
    auto groups = ReadTrunks(device);
    groups.resize(device ? device->GetModel().TrunkGroupNum : 0);
    m_MemberLimit = device ? device->GetModel().TrunkMemberNum : 0;
    const TChoices ports = TPortLayout::NamedOrNumbered(device).Maskable().RowChoices();

    m_Strips = std::vector<TStrip>(groups.size());
    Grid grid{{Heading("Trunk No."), Heading("LACP"), Heading("Work Ports"), Heading("Member Ports")}};
    for (size_t group = 0; group < groups.size(); ++group)
    {
        const TStrip& strip = m_Strips[group];
        strip.Lacp->SetCode(groups[group].Lacp);
        strip.WorkPorts->SetValue(groups[group].WorkPorts);
        strip.Members->SetPorts(ports);
        strip.Members->SetMask(groups[group].Members.Bits());
        strip.Members->OnClicked = [this, group](int port) { EventOnMemberClick(group, port); };

        const QString caption = TrunkCaption(static_cast<int>(group));
        grid.Add({Label(caption), Named(caption + " LACP", strip.Lacp), Named(caption + " Work Ports", strip.WorkPorts),
                  Named(caption + " Member Ports", strip.Members)});
    }
    static_cast<QGridLayout*>(grid.Layout())->setSpacing(16);
    auto* const strips = new QWidget;
    Column{grid}.Fill(strips);
    m_ScrollBox->setWidget(strips);
}

// A port is in one group at most, and every group's work ports follow its members.
void TModulePortTrunk2::EventOnMemberClick(size_t group, int port)
{
    TPortChecks& members = *m_Strips[group].Members;
    const bool ticked = members.IsChecked(port);
    if (ticked && std::ssize(members.CheckedPorts()) > m_MemberLimit)
    {
        members.SetChecked(port, false);
        ShowMessage(QString("port number must be <=%1").arg(m_MemberLimit));
        return;
    }
    for (const TStrip& strip : m_Strips)
    {
        if (strip.Members != &members && ticked)
            strip.Members->SetChecked(port, false);
        strip.WorkPorts->SetValue(static_cast<int>(strip.Members->CheckedPorts().size()));
    }
}

void TModulePortTrunk2::EventOnApplyClick()
{
    TTrunk2Request table;
    for (const TStrip& strip : m_Strips)
        table.Entries.push_back({.Members = TPortMask(strip.Members->Mask()),
                                 .Lacp = strip.Lacp->Code() == 1,
                                 .WorkPorts = strip.WorkPorts->value()});
    table.Entries.push_back({.Members = LacpMembers(table.Entries)});
    SendIfSound(table);
}

TModulePortTrunkActivity::TModulePortTrunkActivity() : TNativePage("LACP State Activity ", NamesAndTrunks())
{
    Column{m_List, Buttons{m_Apply}}.Fill(this);
}

void TModulePortTrunkActivity::Fill(const TDevice* device)
{
    m_Layout = TPortLayout::NamedOrNumbered(device);
    m_Table = {};
    for (TGroup entry : ReadTrunks(device))
    {
        entry.Members = entry.Members & m_Layout.Mask();
        m_Table.Entries.push_back(entry);
    }

    const TPortMask lacpMembers = LacpMembers(GroupsOf(m_Table));
    TRows rows;
    for (const TPort& port : m_Layout)
    {
        TCell state("N/A");
        if (lacpMembers.Has(port.Index))
        {
            const bool active = m_Table.Entries.back().Members.Has(port.Index);
            state = TCell::Check(active ? "Active" : "Passive", active);
        }
        rows.push_back({PortCaption(port.Row), state});
    }
    m_List->SetRows(std::move(rows));
    m_Apply->setEnabled(!m_Table.Entries.empty());
}

void TModulePortTrunkActivity::EventOnApplyClick()
{
    TTrunk2Request table = m_Table;
    TGroup& activity = table.Entries.back();
    activity = {.WorkPorts = activity.WorkPorts};
    for (const TPort& port : m_Layout)
        activity.Members.Set(port.Index, m_List->IsChecked(port.Row, ActivityColumn));
    SendIfSound(table);
}

TModulePortTrunkStatus2::TModulePortTrunkStatus2()
    : TTablePage("Aggregator Information", NamesAndTrunks().OnPlain<TSessionPortNameGet>(),
                 {"Type", "Group Priority", "MAC", "Port Member ( PortNo-Key-Priority-Active )"})
{}

// The names alone redraw nothing, so a plain refresh has nothing to wait for.
int TModulePortTrunkStatus2::Refresh(bool full)
{
    const int started = TTablePage::Refresh(full);
    return full ? started : 0;
}

TRows TModulePortTrunkStatus2::ReadRows(const TDevice& device)
{
    const TPortLayout layout = TPortLayout::NamedOrNumbered(&device);
    const auto entries = ReadTrunks(&device);
    TRows rows;
    for (int number = 1; number < std::ssize(entries); ++number)
    {
        const TPropertyPortTrunk2Entry& group = entries[number - 1];
        if (group.Members.IsEmpty())
            continue;
        if (!group.Lacp)
            rows.push_back(StaticRow(number, group, layout));
        else if (group.PartnerPriority != 0)
            std::ranges::move(LacpRows(number, group, layout), std::back_inserter(rows));
    }
    return rows;
}
