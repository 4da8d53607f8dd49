#include "lab/commands/Trunks.h"

#include "lab/commands/Lists.h"
#include "lab/commands/Ports.h"

namespace Lab
{

TTrunkState::TTrunkState(TDevice& device) : Partner(HostMac(0xF0))
{
    Groups = Samples<TTrunkGroup>(device.Model.TrunkGroupNum,
                                  {{ExistingPorts(device, 0x0C), false, 2}, {ExistingPorts(device, 0x30), true, 2}});
    Activity.Members = ExistingPorts(device, 0x10);
}

namespace
{

constexpr size_t NegotiatedSize = 74;

std::string PlainDigits(const TMac& mac)
{
    std::string text = MacText(mac);
    std::erase(text, ':');
    return text;
}

// The partner uses the ports eight above ours, and priorities and keys of its own.
void WriteNegotiated(TDevice& device, const TTrunkGroup& group, TWriter& out)
{
    std::vector<int> ports;
    for (int bit = 0; bit < 32; ++bit)
        if (group.Members >> bit & 1)
            ports.push_back(bit + 1);
    ports.resize(4);

    out.U16Le(1).U16Le(32768);
    out.Text(PlainDigits(device.Mac), 13).Text(PlainDigits(device.State<TTrunkState>().Partner), 13);
    for (const int offset : {0, 8})
        for (const int port : ports)
            out.U8(port ? port + offset : 0);
    for (const int keyOrPriority : {513, 258, 1, 128})
        for (const int port : ports)
            out.U16Le(port ? keyOrPriority : 0);
    for (int index = 0; index < 4; ++index)
        out.Flag(ports[index] && index < group.WorkPorts);
}

void GetGroups(TDevice& device, TWriter& out)
{
    const TTrunkState& state = device.State<TTrunkState>();
    for (const TTrunkGroup& group : state.Groups)
    {
        out.U32(group.Members).Flag(group.Lacp).U8(group.WorkPorts);
        if (state.Extended && group.Lacp)
            WriteNegotiated(device, group, out);
        else if (state.Extended)
            out.Zeros(NegotiatedSize);
    }
    if (state.Extended)
        out.U32(state.Activity.Members).Flag(state.Activity.Lacp).U8(state.Activity.WorkPorts).Zeros(NegotiatedSize);
}

void SetGroups(TDevice& device, TReader& in)
{
    TTrunkState& state = device.State<TTrunkState>();
    const auto read = [&](TTrunkGroup& group) {
        group = {in.U32(), in.Flag(), in.U8()};
        in.Skip(state.Extended ? NegotiatedSize : 0);
    };
    std::ranges::for_each(state.Groups, read);
    if (state.Extended)
        read(state.Activity);
}

const TFamily Trunks([](TCommandTable& table) {
    table.Get(0x206, 1, GetGroups);
    table.Set(0x207, SetGroups);
});

} // namespace
} // namespace Lab
