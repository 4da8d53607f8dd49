#include "lab/commands/SpanningTree.h"

namespace Lab
{

TSpanningTree::TSpanningTree(TDevice& device)
    : RstpPorts(device.Model.PortNum, {.PathCost = 200000}), RecoveryPriorities(device.Model.PortNum)
{
    for (TMstInstance& instance : Instances)
        instance.Ports.resize(device.Model.PortNum);
    Instances[1].Enabled = true;
    Instances[1].Vlans = "10-20";
}

namespace
{

constexpr uint8_t Forwarding = 3;

TSpanningTree& TreeOf(TDevice& device)
{
    return device.State<TSpanningTree>();
}

bool Runs(TDevice& device, TFunction function)
{
    return device.State<TRedundancy>().Running == function;
}

uint32_t CostInUse(const TTreePort& port)
{
    return port.PathCost != 0 ? port.PathCost : 20000;
}

uint8_t ReadInstance(TReader& in)
{
    return in.U8() % 16;
}

void WriteRstp(TDevice& device, TWriter& out)
{
    const TBridge& bridge = TreeOf(device).Rstp;
    out.Flag(Runs(device, TFunction::Rstp)).U16(bridge.Priority);
    out.U8(bridge.MaxAge).U8(bridge.HelloTime).U8(bridge.ForwardDelay);
    for (const TTreePort& port : TreeOf(device).RstpPorts)
        out.U32(port.PathCost).U8(port.Priority).U8(port.P2p).Flag(port.Edge).Flag(port.NonStp);
}

void ReadRstp(TDevice& device, TReader& in)
{
    device.State<TRedundancy>().Switch(TFunction::Rstp, in.Flag());
    TreeOf(device).Rstp = {in.U16(), in.U8(), in.U8(), in.U8()};
    for (TTreePort& port : TreeOf(device).RstpPorts)
        port = {in.U32(), in.U8(), in.U8(), in.Flag(), in.Flag()};
}

void WriteRstpInfo(TDevice& device, TWriter& out)
{
    const TSpanningTree& tree = TreeOf(device);
    out.Flag(Runs(device, TFunction::Rstp)).U16(tree.RootPriority).Mac(tree.RootMac).U16(tree.RootPriority);
    out.U8(tree.RootPathCost == 0 ? 255 : tree.RootPort).U32(tree.RootPathCost);
    out.U8(tree.Rstp.MaxAge).U8(tree.Rstp.HelloTime).U8(tree.Rstp.ForwardDelay);
    for (size_t index = 0; index < tree.RstpPorts.size(); ++index)
    {
        const TTreePort& port = tree.RstpPorts[index];
        const bool up = device.Ports[index].LinkUp;
        out.U32(port.PathCost).U8(port.Priority).U8(1).Flag(port.Edge).Flag(false);
        out.U8(up ? Forwarding : 0).U8(!up ? 0 : index == tree.RootPort ? 1 : 2);
    }
}

void WriteFastRecovery(TDevice& device, TWriter& out)
{
    out.Flag(Runs(device, TFunction::FastRecovery)).Bytes(TreeOf(device).RecoveryPriorities);
}

void ReadFastRecovery(TDevice& device, TReader& in)
{
    device.State<TRedundancy>().Switch(TFunction::FastRecovery, in.Flag());
    TreeOf(device).RecoveryPriorities = in.Bytes(device.Model.PortNum);
}

void WriteMstp(TDevice& device, TWriter& out)
{
    const TSpanningTree& tree = TreeOf(device);
    const TBridge& bridge = tree.Mstp;
    out.Flag(Runs(device, TFunction::Mstp)).U8(tree.ForceVersion).Text(tree.RegionName, 32).U16(tree.Revision);
    out.U16(bridge.Priority).U8(bridge.ForwardDelay).U8(bridge.HelloTime).U8(bridge.MaxAge).U8(tree.MaxHops);
    out.U16(0).Mac(tree.RootMac).U16(tree.RootPriority).U8(3).Text(tree.RegionName, 32).U8(tree.Revision);
    out.U8(bridge.MaxAge).U8(bridge.HelloTime).U8(bridge.ForwardDelay).U8(tree.MaxHops);
    out.U8(tree.RootPort).U32(tree.RootPathCost);
}

void ReadMstp(TDevice& device, TReader& in)
{
    TSpanningTree& tree = TreeOf(device);
    device.State<TRedundancy>().Switch(TFunction::Mstp, in.Flag());
    tree.ForceVersion = in.U8();
    tree.RegionName = in.Text(32);
    tree.Revision = in.U16();
    tree.Mstp.Priority = in.U16();
    tree.Mstp.ForwardDelay = in.U8();
    tree.Mstp.HelloTime = in.U8();
    tree.Mstp.MaxAge = in.U8();
    tree.MaxHops = in.U8();
}

void WriteMstpPorts(TDevice& device, TWriter& out)
{
    out.Flag(Runs(device, TFunction::Mstp));
    for (const TTreePort& port : TreeOf(device).Instances[0].Ports)
    {
        out.U32(port.PathCost).U32(CostInUse(port)).U8(port.Priority);
        out.U8(port.P2p).Flag(port.P2p != 0).Flag(port.Edge).Flag(port.Edge).Flag(port.NonStp);
    }
}

void ReadMstpPorts(TDevice& device, TReader& in)
{
    in.Skip(1);
    for (TTreePort& port : TreeOf(device).Instances[0].Ports)
    {
        port.PathCost = in.U32();
        in.Skip(4);
        const TByteView rest = in.Take(6);
        port = {port.PathCost, rest[0], rest[1], rest[3] != 0, rest[5] != 0};
    }
}

void WriteInstance(TDevice& device, TWriter& out)
{
    const TSpanningTree& tree = TreeOf(device);
    const TMstInstance& instance = tree.Instances[tree.ShownInstance];
    out.Flag(Runs(device, TFunction::Mstp)).Flag(instance.Enabled).U8(tree.ShownInstance);
    out.Text(instance.Vlans, 1023).Zeros(2).U16(instance.Priority);
    const TBytes id = TWriter().U16(tree.RootPriority).Mac(tree.RootMac).Data;
    if ((device.Model.Type & 3) == 0)
        out.Bytes(TBytes{id[3], id[2], id[0], id[1], id[7], id[6], id[5], id[4]});
    else
        out.Bytes(id);
    out.U32(tree.RootPathCost).U8(tree.RootPort).Text("Port.0" + std::to_string(tree.RootPort + 1), 17);
}

void ReadInstanceSettings(TDevice& device, TReader& in)
{
    TMstInstance& instance = TreeOf(device).Instances[ReadInstance(in)];
    instance.Enabled = in.Flag();
    instance.Priority = in.U16();
    instance.Vlans = in.Text(1024);
}

void WriteInstancePorts(TDevice& device, TWriter& out)
{
    const TSpanningTree& tree = TreeOf(device);
    out.Flag(Runs(device, TFunction::Mstp)).U8(tree.ShownPortInstance);
    for (size_t index = 0; index < device.Ports.size(); ++index)
    {
        const TTreePort& port = tree.Instances[tree.ShownPortInstance].Ports[index];
        const bool up = device.Ports[index].LinkUp;
        out.U32(port.PathCost).U32(CostInUse(port)).U8(port.Priority);
        out.U8(up ? Forwarding : 0).U8(!up ? 0 : index == tree.RootPort ? 3 : 4);
    }
}

void ReadInstancePorts(TDevice& device, TReader& in)
{
    in.Skip(1);
    for (TTreePort& port : TreeOf(device).Instances[ReadInstance(in)].Ports)
    {
        port.PathCost = in.U32();
        in.Skip(4);
        port.Priority = in.U8();
        in.Skip(2);
    }
}

// Choosing what to report changes no setting.
THandler Select(uint8_t TSpanningTree::* shown)
{
    return [shown](TCall& call) {
        TreeOf(call.Device).*shown = ReadInstance(call.In);
        call.In.End();
        call.Reply();
    };
}

const TFamily SpanningTrees([](TCommandTable& table) {
    table.Get(0x302, 6, WriteRstp);
    table.Set(0x303, ReadRstp);
    table.Get(0x304, 19, WriteRstpInfo);
    table.Get(0x305, 1, WriteFastRecovery);
    table.Set(0x306, ReadFastRecovery);
    table.Get(0x30E, 95, WriteMstp);
    table.Set(0x30F, ReadMstp);
    table.Get(0x310, 1, WriteMstpPorts);
    table.Set(0x311, ReadMstpPorts);
    table.Get(0x312, 1060, WriteInstance);
    table.Add(0x313, 4, Select(&TSpanningTree::ShownInstance));
    table.Set(0x314, ReadInstanceSettings);
    table.Get(0x315, 2, WriteInstancePorts);
    table.Set(0x316, ReadInstancePorts);
    table.Add(0x317, 4, Select(&TSpanningTree::ShownPortInstance));
});

} // namespace
} // namespace Lab
