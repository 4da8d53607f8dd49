#include "lab/commands/MacSecurity.h"

#include "lab/commands/Lists.h"

namespace Lab
{

TMacSecurityState::TMacSecurityState()
    : Admitted{{.Port = 1, .Mac = HostMac(0x11)}, {.Port = 2, .Mac = HostMac(0x12)}},
      Blacklist{HostMac(0x21), HostMac(0x22)},
      Filtered{{.Vid = 10, .Mac = HostMac(0x31)}, {.Vid = 20, .Mac = HostMac(0x32)}},
      Static{{1, 10, HostMac(0x41)}, {2, 20, HostMac(0x42)}}
{}

namespace
{

using TState = TMacSecurityState;

void Admit(TDevice& device, TReader& in)
{
    PutEntry(device.State<TState>().Admitted, {.Port = in.U8(), .Mac = in.Mac()}, &TMacRule::Mac);
}

void Dismiss(TDevice& device, TReader& in)
{
    RemoveEntry(device.State<TState>().Admitted, in.Mac(), &TMacRule::Mac);
}

void GetAging(TDevice& device, TWriter& out)
{
    out.U32(device.State<TState>().AgingTime).Flag(device.State<TState>().AutoFlush);
}

void SetAging(TDevice& device, TReader& in)
{
    device.State<TState>().AgingTime = in.U32();
    device.State<TState>().AutoFlush = in.Flag();
}

auto AddressInVlan(const TMacRule& rule)
{
    return std::pair(rule.Vid, rule.Mac);
}

const TFamily MacSecurity([](TCommandTable& table) {
    AddPagedGet(table, 0x802, 128, &TState::Admitted,
                [](const TMacRule& rule, TWriter& out) { out.U8(rule.Port).Mac(rule.Mac); });
    table.Set(0x803, Admit);
    table.Set(0x804, Dismiss);

    AddPagedGet(table, 0x805, 128, &TState::Blacklist, [](const TMac& mac, TWriter& out) { out.Mac(mac); });
    AddListChanges(table, 0x806, &TState::Blacklist, [](TReader& in) { return in.Mac(); });

    table.Get(0x80C, 5, GetAging);
    table.Set(0x80D, SetAging);

    AddPagedGet(table, 0x810, 128, &TState::Filtered,
                [](const TMacRule& rule, TWriter& out) { out.U16(rule.Vid).Mac(rule.Mac); });
    AddListChanges(
        table, 0x811, &TState::Filtered, [](TReader& in) { return TMacRule{0, in.U16(), in.Mac()}; }, AddressInVlan);

    AddPagedGet(table, 0x813, 128, &TState::Static,
                [](const TMacRule& rule, TWriter& out) { out.U8(rule.Port).U16(rule.Vid).Mac(rule.Mac); });
    AddListChanges(
        table, 0x814, &TState::Static, [](TReader& in) { return TMacRule{in.U8(), in.U16(), in.Mac()}; },
        AddressInVlan);
});

} // namespace
} // namespace Lab
