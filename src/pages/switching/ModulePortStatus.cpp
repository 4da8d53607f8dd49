#include "pages/switching/ModulePortStatus.h"

#include "pages/PortLayout.h"
#include "pages/PortTexts.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Trunks.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

// The two pages word an unnamed speed code and flow control differently.
TRow StatusRow(const TPort& port, const TPropertyPortStatusEntry& status, const char* noSpeed, const char* flowOn)
{
    const QString speed = SpeedDuplexChoices().TextOf(status.SpeedDuplex);
    return {Isolated(port.Name),
            PortTypeText(status.PortType),
            status.LinkUp ? "Up" : "Down",
            status.Enabled ? "Enable" : "Disable",
            speed.isEmpty() ? noSpeed : speed,
            status.FlowControl ? flowOn : "Disable"};
}

// For each port the number of its trunk group, or 0.
std::vector<int> GroupsOfPorts(const TDevice& device, const TPropertyPortTrunk2& trunks)
{
    std::vector<int> groups(device.GetPortNum());
    for (int group = 1; group < std::ssize(trunks.Entries); ++group)
        for (int port = 0; port < device.GetPortNum(); ++port)
            if (trunks.Entries[group - 1].Members.Has(port))
                groups[port] = group;
    return groups;
}

// The configuration has an entry for each port that is in no group, and then one for each group that has members.
std::vector<bool> SecurityOfPorts(const std::vector<int>& groups, const TPropertyPortConfig& config)
{
    auto next = config.Entries.begin();
    const auto take = [&] { return next == config.Entries.end() ? false : (next++)->Security; };

    std::vector<bool> security(groups.size());
    std::map<int, std::vector<size_t>> members;
    for (size_t port = 0; port < groups.size(); ++port)
    {
        if (groups[port] == 0)
            security[port] = take();
        else
            members[groups[port]].push_back(port);
    }
    for (const auto& [group, ports] : members)
    {
        const bool secure = take();
        for (const size_t port : ports)
            security[port] = secure;
    }
    return security;
}

} // namespace

TModulePortStatus::TModulePortStatus()
    : TTablePage("Port Status", TReadPlan::Of<TSessionPortStatusGet>(),
                 {"Port No.", "Type", "Link", "State", "Speed/Duplex", "Flow Control"}, TSortDirection::Shared)
{}

TRows TModulePortStatus::ReadRows(const TDevice& device)
{
    const auto status = RecordOr<TPropertyPortStatus>(&device).Entries;
    TRows rows;
    for (const TPort& port : TPortLayout::Numbered(&device))
        if (port.Index < std::ssize(status))
            rows.push_back(StatusRow(port, status[port.Index], "Disable", "Symmetric"));
    return rows;
}

TModulePortStatus2::TModulePortStatus2()
    : TTablePage(
          "Port Status",
          TReadPlan::Of<TSessionPortNameGet, TSessionPortTrunkGet2, TSessionPortConfigGet, TSessionPortStatusGet>()
              .Link<TSessionPortNameGet, TSessionPortStatusGet>(),
          {"Port No.", "Group ID", "Type", "Link", "State", "Speed/Duplex", "Flow Control", "Security"},
          TSortDirection::Shared)
{}

TRows TModulePortStatus2::ReadRows(const TDevice& device)
{
    const auto status = RecordOr<TPropertyPortStatus>(&device).Entries;
    const std::vector<int> groups = GroupsOfPorts(device, RecordOr<TPropertyPortTrunk2>(&device));
    const std::vector<bool> security = SecurityOfPorts(groups, RecordOr<TPropertyPortConfig>(&device));
    TRows rows;
    for (const TPort& port : TPortLayout::NamedOrNumbered(&device))
    {
        if (port.Index >= std::ssize(status))
            break;
        auto& cells = rows.emplace_back(StatusRow(port, status[port.Index], "Off", "Enable")).Cells;
        const int group = groups[port.Index];
        cells.emplace(cells.begin() + 1, group > 0 ? QString("Trunk. %1").arg(group) : "N/A");
        cells.emplace_back(security[port.Index] ? "on" : "off");
    }
    return rows;
}
