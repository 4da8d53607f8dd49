#include "lab/commands/Multicast.h"

#include "lab/commands/Lists.h"
#include "lab/commands/Ports.h"

namespace Lab
{

TMulticastState::TMulticastState(TDevice& device)
    : Groups{{ExistingPorts(device, 0x05), Ip(239, 1, 1, 1), 10},
             {ExistingPorts(device, 0x22), Ip(239, 192, 0, 7), 20}},
      MvrPorts(Samples<TMvrPort>(device.Model.PortNum, {{2, false}, {1, true}, {1, false}})),
      Filters{{ExistingPorts(device, 0x03), Ip(239, 2, 2, 2), 10}, {ExistingPorts(device, 0x18), Ip(239, 2, 2, 3), 20}},
      Filters2{{ExistingPorts(device, 0x06), Ip(239, 3, 3, 3)}}
{}

namespace
{

void WriteGroup(const TMulticastGroup& group, TWriter& out)
{
    out.U32(group.Ports).U32(group.Group).U16(group.Vid);
}

void GetMvr(TDevice& device, TWriter& out)
{
    const auto& state = device.State<TMulticastState>();
    out.Flag(state.Mvr).U16(state.MvrVid);
    for (const TMvrPort& port : state.MvrPorts)
        out.U8(port.Type).Flag(port.ImmediateLeave);
}

void SetMvr(TDevice& device, TReader& in)
{
    auto& state = device.State<TMulticastState>();
    state.Mvr = in.Flag();
    state.MvrVid = in.U16();
    for (TMvrPort& port : state.MvrPorts)
        port = {in.U8(), in.Flag()};
}

void AddFilters(TCommandTable& table, uint16_t number, std::vector<TMulticastGroup> TMulticastState::* member,
                bool hasVid)
{
    table.Add(number, 8, [=](TCall& call) {
        constexpr size_t PageSize = 128;
        call.TakePlain();
        const auto& state = call.Device.State<TMulticastState>();
        const std::span filters = state.*member;
        for (size_t first = 0; first <= filters.size(); first += PageSize)
        {
            TWriter page;
            page.Zeros(4).U32(state.FilterablePorts);
            for (const TMulticastGroup& filter : filters.subspan(first, std::min(PageSize, filters.size() - first)))
            {
                page.U32(filter.Ports).U32(filter.Group);
                if (hasVid)
                    page.U16(filter.Vid);
            }
            call.Reply(page);
        }
    });
    AddListChanges(
        table, number + 1, member,
        [=](TReader& in) { return TMulticastGroup{in.U32(), in.U32(), hasVid ? in.U16() : uint16_t{0}}; },
        [](const TMulticastGroup& filter) { return std::pair(filter.Group, filter.Vid); });
}

const TFamily Multicast([](TCommandTable& table) {
    AddCodes(table, 0x600, 3, &TMulticastState::Snooping);
    AddPagedGet(table, 0x602, 64, &TMulticastState::Groups, WriteGroup);
    AddCodes(table, 0x603, 4, &TMulticastState::Snooping2);
    AddPagedGet(table, 0x605, 64, &TMulticastState::Groups, WriteGroup);
    table.Get(0x606, 3, GetMvr);
    table.Set(0x607, SetMvr);
    AddFilters(table, 0x819, &TMulticastState::Filters, true);
    AddFilters(table, 0x81C, &TMulticastState::Filters2, false);
});

} // namespace
} // namespace Lab
