#include "lab/commands/IpGuard.h"

#include "lab/commands/Lists.h"

namespace Lab
{

TIpGuardState::TIpGuardState(TDevice& device)
    : PortModes(Samples<uint8_t>(device.Model.PortNum, {0, 2, 1})),
      Allowed{{Ip(10, 20, 3, 1), 1, HostMac(0x51), false}, {Ip(10, 20, 3, 2), 1, HostMac(0x52), true}},
      Seen{{Ip(10, 20, 3, 21), HostMac(0x61), 2, 1'700'000'000}, {Ip(10, 20, 3, 22), HostMac(0x62), 2, 1'700'003'600}}
{}

namespace
{

using TState = TIpGuardState;

void WriteAllowed(const TAllowedHost& host, TWriter& out)
{
    out.U32(host.Ip).U8(host.Port).Mac(host.Mac).Flag(host.Suspended);
}

void Allow(TDevice& device, TReader& in)
{
    PutEntry(device.State<TState>().Allowed, {in.U32(), in.U8(), in.Mac(), in.Flag()}, &TAllowedHost::Ip);
}

void Disallow(TDevice& device, TReader& in)
{
    RemoveEntry(device.State<TState>().Allowed, in.U32(), &TAllowedHost::Ip);
}

void WriteSeen(const TSeenHost& host, TWriter& out)
{
    out.U32(host.Ip).Mac(host.Mac).U8(host.Port).U32(host.Time);
}

// The marks count the slots in use. A host that is allowed leaves the monitor list.
void AllowSeen(TDevice& device, TReader& in)
{
    TState& state = device.State<TState>();
    TReader marks(in.Take(256));
    std::vector<TSeenHost> remaining;
    for (const TSeenHost& host : state.Seen)
    {
        if (host.Ip != 0 && marks.Left() > 0 && marks.Flag())
            PutEntry(state.Allowed, {host.Ip, host.Port, host.Mac}, &TAllowedHost::Ip);
        else
            remaining.push_back(host);
    }
    state.Seen = std::move(remaining);
}

void ClearSeen(TCall& call)
{
    call.In.Skip(256);
    call.In.End();
    call.Device.State<TState>().Seen.clear();
    call.Reply();
}

const TFamily IpGuard([](TCommandTable& table) {
    AddCodes(table, 0x81F, 1, &TState::PortModes);

    AddPagedGet(table, 0x821, 64, &TState::Allowed, WriteAllowed);
    table.Set(0x822, Allow);
    table.Set(0x823, Disallow);

    AddPagedGet(table, 0x824, 256, &TState::SuperIps, [](TIp ip, TWriter& out) { out.U32(ip); });
    AddListChanges(table, 0x825, &TState::SuperIps, [](TReader& in) { return in.U32(); });

    AddPagedGet(table, 0x827, 80, &TState::Seen, WriteSeen);
    table.Set(0x828, AllowSeen);
    table.Add(0x829, 4, ClearSeen);
});

} // namespace
} // namespace Lab
