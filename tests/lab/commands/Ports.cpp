#include "lab/commands/Ports.h"

namespace Lab
{

TPortState::TPortState(TDevice& device) : Ports(device.Model.PortNum + device.Model.TrunkGroupNum)
{
    const TPortSettings samples[] = {
        {.Alias = "Uplink to control room"},
        {.SpeedDuplex = 3, .FlowControl = 0, .InRate = 16, .OutRate = 32, .Alias = "PLC, line 1"},
        {.Security = true, .LimitedFrames = 3, .IngressKbps = 1024, .EgressKbps = 8192, .Alias = "Camera, gate"},
    };
    std::copy_n(samples, std::min(std::size(samples), device.Ports.size()), Ports.begin());
}

uint32_t ExistingPorts(const TDevice& device, uint32_t mask)
{
    return device.Model.PortNum >= 32 ? mask : mask & ((1u << device.Model.PortNum) - 1);
}

namespace
{

std::span<TPortSettings> PortsOf(TDevice& device)
{
    return std::span(device.State<TPortState>().Ports).first(device.Model.PortNum);
}

std::string NameOf(TDevice& device, int index)
{
    const TPortLayout& layout = device.State<TPortLayout>();
    if (layout.Placeholders.contains(index))
        return "Port.XX";
    if (layout.Names.contains(index))
        return layout.Names.at(index);
    if (index >= device.Model.PortNum)
        return "Trunk." + std::to_string(index - device.Model.PortNum + 1);
    return (index < 9 ? "Port.0" : "Port.") + std::to_string(index + 1);
}

void GetNames(TDevice& device, TWriter& out)
{
    for (int index = 0; index < device.Model.PortNum + device.Model.TrunkGroupNum; ++index)
        out.Text(NameOf(device, index), 8);
}

void GetConfiguration(TDevice& device, TWriter& out)
{
    const TPortLayout& layout = device.State<TPortLayout>();
    out.Zeros(4);
    for (int index = 0; index < device.Model.PortNum + layout.ListedTrunks; ++index)
    {
        if (layout.Unlisted.contains(index))
            continue;
        const TPort live = index < device.Model.PortNum ? device.Ports[index] : TPort{.Type = 0};
        const TPortSettings& port = device.State<TPortState>().Ports.at(index);
        out.U8(index).U8(live.Type).Flag(live.Enabled).U8(port.SpeedDuplex).U8(port.FlowControl).Flag(port.Security);
    }
}

void SetConfiguration(TDevice& device, TReader& in)
{
    auto& ports = device.State<TPortState>().Ports;
    in.Skip(4);
    while (in.Left() > 0)
    {
        TReader entry(in.Take(5));
        const size_t index = entry.U8();
        if (index >= ports.size())
            continue;
        const bool enabled = entry.Flag();
        TPortSettings& port = ports[index];
        port.SpeedDuplex = entry.U8();
        port.FlowControl = entry.U8();
        port.Security = entry.Flag();
        if (index >= device.Ports.size())
            continue;
        TPort& live = device.Ports[index];
        live.Enabled = enabled;
        live.FlowControl = port.FlowControl != 0;
        if (port.SpeedDuplex != 0)
            live.SpeedDuplex = port.SpeedDuplex;
    }
}

void GetStatus(TDevice& device, TWriter& out)
{
    for (const TPort& port : device.Ports)
        out.U8(port.Type).Flag(port.LinkUp).Flag(port.Enabled).U8(port.SpeedDuplex).Flag(port.FlowControl);
}

void GetLimits(TDevice& device, TWriter& out)
{
    for (const TPortSettings& port : PortsOf(device))
        out.U8(port.LimitedFrames).U32(port.IngressKbps).U32(port.EgressKbps);
}

void SetLimits(TDevice& device, TReader& in)
{
    for (TPortSettings& port : PortsOf(device))
    {
        port.LimitedFrames = in.U8();
        port.IngressKbps = in.U32();
        port.EgressKbps = in.U32();
    }
}

void GetRates(TDevice& device, TWriter& out)
{
    for (const TPortSettings& port : PortsOf(device))
        out.U16Le(port.InRate).U16Le(port.OutRate);
}

void SetRates(TDevice& device, TReader& in)
{
    for (TPortSettings& port : PortsOf(device))
    {
        port.InRate = in.U16Le();
        port.OutRate = in.U16Le();
    }
}

void GetNextAlias(TCall& call)
{
    call.TakePlain();
    const auto ports = PortsOf(call.Device);
    if (ports.empty())
        return call.Refuse(FormatError);
    const size_t index = call.Device.State<TPortState>().NextAlias++ % ports.size();
    call.Reply(TWriter().Text(ports[index].Alias, 128).U8(0).U8(index));
}

void SetAlias(TDevice& device, TReader& in)
{
    const std::string alias = in.Text(129);
    if (const size_t index = in.U8(); index < PortsOf(device).size())
        PortsOf(device)[index].Alias = alias;
}

const TFamily Ports([](TCommandTable& table) {
    table.Get(0x200, 1, GetNames);
    table.Get(0x201, 4, GetConfiguration);
    table.Set(0x202, SetConfiguration);
    table.Get(0x203, 1, GetStatus);
    table.Get(0x204, 1, GetLimits);
    table.Set(0x205, SetLimits);
    table.Get(0x209, 1, GetRates);
    table.Set(0x20A, SetRates);
    table.Add(0x20B, 130, GetNextAlias);
    table.Set(0x20C, SetAlias);
});

} // namespace
} // namespace Lab
