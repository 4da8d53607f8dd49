#include "lab/commands/Poe.h"

namespace Lab
{
namespace
{

void WriteSupply(TDevice& device, TWriter& out)
{
    const auto& poe = device.State<TPoe>();
    out.U16(240).U16(14).U16(poe.LimitWatts).U16(480).U8(2).U8(5);
    out.Flag(poe.KnockoffDisabled).Flag(poe.AcDisconnect).Flag(poe.CapacitiveDetection).Flag(true);
}

void ReadSupply(TDevice& device, TReader& in)
{
    auto& poe = device.State<TPoe>();
    poe.LimitWatts = in.U16();
    poe.KnockoffDisabled = in.Flag();
    poe.AcDisconnect = in.Flag();
    poe.CapacitiveDetection = in.Flag();
}

// Every enabled port feeds a class 2 device with 100 mA at 47.5 V.
void WritePorts(TDevice& device, TWriter& out)
{
    for (const TPoweredPort& port : device.State<TPoe>().Ports)
    {
        out.U8(port.Enable).U8(port.ClassLimit).U8(port.Legacy).U8(port.Priority).U16(port.LimitMilliwatts);
        if (port.Enable != 0)
            out.U8(2).U16(100).U16(475).U16(4750).U8(2);
        else
            out.U8(26).Zeros(7);
        out.U8(device.State<TPoe>().PortOffset);
    }
}

void ReadPorts(TDevice& device, TReader& in)
{
    for (TPoweredPort& port : device.State<TPoe>().Ports)
        port = {in.U8(), in.U8(), in.U8(), in.U8(), in.U16()};
}

void WriteChecks(TDevice& device, TWriter& out)
{
    const auto& poe = device.State<TPoe>();
    out.Flag(poe.PingCheck).Flag(poe.SendMail).U8(poe.PortOffset);
    for (const TPingCheck& check : poe.Checks)
    {
        out.U8(check.Interval).U8(check.Retry).U8(check.Action).U32(check.Address).U8(check.RebootTime);
        out.U32(check.Address != 0 ? 2 : 0).U32(check.Address != 0 ? 120 : 0);
    }
}

void ReadChecks(TDevice& device, TReader& in)
{
    auto& poe = device.State<TPoe>();
    poe.PingCheck = in.Flag();
    poe.SendMail = in.Flag();
    for (TPingCheck& check : poe.Checks)
        check = {in.U8(), in.U8(), in.U8(), in.U32(), in.U8()};
}

const TFamily Poe([](TCommandTable& table) {
    table.Get(0xC00, 14, WriteSupply);
    table.Set(0xC01, ReadSupply);
    table.Get(0xC02, 1, WritePorts);
    table.Set(0xC03, ReadPorts);
    table.Get(0xC04, 3, WriteChecks);
    table.Set(0xC05, ReadChecks);
});

} // namespace
} // namespace Lab
