#include "lab/commands/AccessControl.h"

#include "lab/commands/Lists.h"

namespace Lab
{

TAccessControlState::TAccessControlState(TDevice& device)
    : SecureIps(Samples<TIp>(device.Model.SecureIpNum, {Ip(10, 20, 0, 10), Ip(10, 20, 0, 11)})),
      PortModes(Samples<uint8_t>(device.Model.PortNum, {1, 2, 0}, 3))
{}

namespace
{

using TState = TAccessControlState;

void GetIpSecurity(TDevice& device, TWriter& out)
{
    const TState& state = device.State<TState>();
    out.Flag(state.IpSecurity).U32(state.OpenServices);
    for (const TIp ip : state.SecureIps)
        out.U32(ip);
}

void SetIpSecurity(TDevice& device, TReader& in)
{
    TState& state = device.State<TState>();
    state.IpSecurity = in.Flag();
    state.OpenServices = in.U32();
    for (TIp& ip : state.SecureIps)
        ip = in.U32();
}

void GetRadius(TDevice& device, TWriter& out)
{
    const TRadius& radius = device.State<TState>().Radius;
    out.Flag(radius.Enabled).U32(radius.Server).U16(radius.ServerPort).U16(radius.AccountingPort);
    out.Text(radius.SharedKey, 32).Text(radius.NasId, 32);
    out.U16(radius.QuietPeriod).U16(radius.TxPeriod).U16(radius.SupplicantTimeout).U16(radius.ServerTimeout);
    out.U8(radius.MaxRequests).U32(radius.ReAuthPeriod);
}

void SetRadius(TDevice& device, TReader& in)
{
    device.State<TState>().Radius = {in.Flag(), in.U32(), in.U16(), in.U16(), in.Text(32), in.Text(32),
                                     in.U16(),  in.U16(), in.U16(), in.U16(), in.U8(),     in.U32()};
}

void WriteRule(const TAclRule& rule, TWriter& out)
{
    out.U8(rule.Group).Flag(rule.Permit).U8(rule.Port).Flag(rule.Fragments).U16(rule.Vid).U16(rule.EtherType);
    out.U32(rule.Source).U32(rule.SourceMask).U32(rule.Destination).U32(rule.DestinationMask);
    out.U8(rule.Reserved).U8(rule.Protocol).U16(rule.ProtocolPort);
}

TAclRule ReadRule(TReader& in)
{
    return {in.U8(),  in.Flag(), in.U8(),  in.Flag(), in.U16(), in.U16(), in.U32(),
            in.U32(), in.U32(),  in.U32(), in.U8(),   in.U8(),  in.U16()};
}

const TFamily AccessControl([](TCommandTable& table) {
    table.Get(0x800, 5, GetIpSecurity);
    table.Set(0x801, SetIpSecurity);
    table.Get(0x808, 86, GetRadius);
    table.Set(0x809, SetRadius);
    AddCodes(table, 0x80A, 1, &TState::PortModes);
    AddPagedGet(table, 0x816, 32, &TState::Rules, WriteRule);
    AddListChanges(table, 0x817, &TState::Rules, ReadRule, &TAclRule::Group);
});

} // namespace
} // namespace Lab
