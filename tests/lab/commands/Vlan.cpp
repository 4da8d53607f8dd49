#include "lab/commands/Vlan.h"

#include "lab/commands/Lists.h"
#include "lab/commands/Ports.h"

namespace Lab
{

TVlanState::TVlanState(TDevice& device)
    : Groups{{10, ExistingPorts(device, 0x0F), "Control"}, {20, ExistingPorts(device, 0x31), "Cameras"}},
      Ports(Samples<TVlanPort>(device.Model.PortNum + device.Model.TrunkGroupNum,
                               {{1, 1, {10, 20}}, {0, 10}, {0, 20}, {2, 10, {20}}}))
{}

namespace
{

void WriteGroup(const TVlanGroup& group, TWriter& out)
{
    out.U16(group.Vid).U32(group.Ports).Text(group.Name, 16);
}

void PutGroup(TDevice& device, TReader& in)
{
    PutEntry(device.State<TVlanState>().Groups, {in.U16(), in.U32(), in.Text(16)}, &TVlanGroup::Vid);
}

void DeleteGroup(TDevice& device, TReader& in)
{
    RemoveEntry(device.State<TVlanState>().Groups, in.U16(), &TVlanGroup::Vid);
}

void GetSettings(TDevice& device, TWriter& out)
{
    out.Flag(device.State<TVlanState>().Gvrp).U16(device.State<TVlanState>().ManagementVid);
}

void SetSettings(TDevice& device, TReader& in)
{
    device.State<TVlanState>().Gvrp = in.Flag();
    device.State<TVlanState>().ManagementVid = in.U16();
}

// The ports in the order of their mask bits. The second generation gives a placeholder no bit.
std::vector<TVlanPort> MaskedPorts(TDevice& device)
{
    const TPortLayout& layout = device.State<TPortLayout>();
    const bool skipsPlaceholders = (device.Model.Type >> 4 & 7) == 1;
    std::vector<TVlanPort> ports;
    for (int index = 0; index < device.Model.PortNum + layout.ListedTrunks && ports.size() < 32; ++index)
        if (!skipsPlaceholders || !layout.Placeholders.contains(index))
            ports.push_back(device.State<TVlanState>().Ports.at(index));
    return ports;
}

void GetPorts(TCall& call)
{
    call.TakePlain();
    std::map<uint16_t, std::array<uint32_t, 2>> masks{{0, {}}}; // untagged and tagged; for VLAN 0, hybrid and QinQ
    uint32_t bit = 1;
    for (const TVlanPort& port : MaskedPorts(call.Device))
    {
        if (port.LinkType >= 2)
            masks[0][port.LinkType != 2] |= bit;
        if (port.Untagged != 0)
            masks[port.Untagged][0] |= bit;
        for (const uint16_t vid : port.Tagged)
            masks[vid][1] |= bit;
        bit <<= 1;
    }
    auto next = masks.begin();
    call.ReplyPages(masks.size(), 128, [&](size_t, TWriter& out) {
        const auto& [vid, pair] = *next++;
        out.U16(vid).U32(pair[0]).U32(pair[1]);
    });
}

void SetPorts(TDevice& device, TReader& in)
{
    auto& ports = device.State<TVlanState>().Ports;
    while (in.Left() > 0)
    {
        const size_t index = in.U8();
        TVlanPort port{in.U8(), in.U16()};
        while (const uint16_t vid = in.U16())
            port.Tagged.push_back(vid);
        if (index < ports.size())
            ports[index] = port;
    }
}

const TFamily Vlan([](TCommandTable& table) {
    table.Get(0x400, 1, [](TDevice& device, TWriter& out) { out.U8(device.State<TVlanState>().Mode); });
    table.Set(0x401, [](TDevice& device, TReader& in) { device.State<TVlanState>().Mode = in.U8(); });
    AddPagedGet(table, 0x402, 32, &TVlanState::Groups, WriteGroup);
    table.Set(0x403, PutGroup);
    table.Set(0x404, PutGroup);
    table.Set(0x405, DeleteGroup);
    table.Get(0x406, 3, GetSettings);
    table.Set(0x407, SetSettings);
    table.Add(0x408, 4, GetPorts);
    table.Set(0x409, SetPorts);
});

} // namespace
} // namespace Lab
