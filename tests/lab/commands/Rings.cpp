#include "lab/commands/Rings.h"

namespace Lab
{

void TRedundancy::Switch(TFunction function, bool on)
{
    if (on)
        Running = function;
    else if (Running == function)
        Running = TFunction::None;
}

namespace
{

void WriteRing(TDevice& device, TWriter& out)
{
    const auto& state = device.State<TRedundancy>();
    const TKavrinRing& ring = state.Ring;
    out.Flag(state.Running == TFunction::Kavrin).Flag(ring.Master).U8(ring.Port1).U8(ring.Port2);
    out.Flag(ring.Coupling).U8(ring.ControlPort).U8(ring.CouplingPort).Flag(ring.Homing).U8(ring.HomingPort);
}

void ReadRing(TDevice& device, TReader& in)
{
    auto& state = device.State<TRedundancy>();
    state.Switch(TFunction::Kavrin, in.Flag());
    state.Ring = {in.Flag(), in.U8(), in.U8(), in.Flag(), in.U8(), in.U8(), in.Flag(), in.U8()};
}

void WriteCentralRing(TDevice& device, TWriter& out)
{
    WriteRing(device, out);
    out.PadTo(29 + device.Model.PortNum);
}

void WriteCorvish(TDevice& device, TWriter& out)
{
    const auto& state = device.State<TRedundancy>();
    out.U8(state.CorvishRoot).U32(state.CorvishPorts).U32(state.CorvishCapablePorts);
    for (int port = 0; port < device.Model.PortNum; ++port)
    {
        const bool takesPart = port < 32 && (state.CorvishPorts >> port & 1) != 0;
        out.U8(!takesPart ? 0 : device.Ports[port].LinkUp ? 2 : 1);
    }
}

void ReadCorvish(TDevice& device, TReader& in)
{
    auto& state = device.State<TRedundancy>();
    state.CorvishRoot = in.U8();
    state.CorvishPorts = in.U32();
    in.Skip(4 + device.Model.PortNum);
    state.Switch(TFunction::Corvish, state.CorvishPorts != 0);
}

void WriteWistrel(TDevice& device, TWriter& out)
{
    const auto& state = device.State<TRedundancy>();
    out.Flag(state.Running == TFunction::Wistrel).U8(state.WistrelVendor).U8(state.WistrelPort1).U8(state.WistrelPort2);
}

void ReadWistrel(TDevice& device, TReader& in)
{
    auto& state = device.State<TRedundancy>();
    state.Switch(TFunction::Wistrel, in.Flag());
    state.WistrelVendor = in.U8();
    state.WistrelPort1 = in.U8();
    state.WistrelPort2 = in.U8();
}

void WriteFunction(TDevice& device, TWriter& out)
{
    const TFunction running = device.State<TRedundancy>().Running;
    out.Flag(running != TFunction::None).U8(static_cast<uint8_t>(running));
}

const TFamily Rings([](TCommandTable& table) {
    table.Get(0x300, 9, WriteRing);
    table.Set(0x301, ReadRing);
    table.Get(0x307, 2, WriteFunction, TAccess::Open);
    table.Get(0x308, 9, WriteCorvish);
    table.Set(0x309, ReadCorvish);
    table.Get(0x30A, 29, WriteCentralRing);
    table.Get(0x30C, 4, WriteWistrel);
    table.Set(0x30D, ReadWistrel);
    table.Get(0x318, 1, [](TDevice& device, TWriter& out) { out.Flag(device.State<TRedundancy>().Tindrel); });
    table.Set(0x319, [](TDevice& device, TReader& in) { device.State<TRedundancy>().Tindrel = in.Flag(); });
});

} // namespace
} // namespace Lab
