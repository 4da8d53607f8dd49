#include "lab/commands/Snmp.h"

#include "lab/commands/Lists.h"

namespace Lab
{

TSnmpState::TSnmpState(TDevice& device)
    : Communities(Samples<TSnmpCommunity>(device.Model.SnmpCommunityNum, {{"public", 0}, {"private", 1}}))
{}

namespace
{

using TState = TSnmpState;

void GetCommunities(TDevice& device, TWriter& out)
{
    for (const TSnmpCommunity& community : device.State<TState>().Communities)
        out.Text(community.Name, 32).U8(community.Privilege);
}

void SetCommunities(TDevice& device, TReader& in)
{
    for (TSnmpCommunity& community : device.State<TState>().Communities)
        community = {in.Text(32), in.U8()};
}

void GetTraps(TDevice& device, TWriter& out)
{
    out.Zeros(4);
    for (const TSnmpTrap& trap : device.State<TState>().Traps)
        out.U32(trap.Server).Text(trap.Community, 32).U8(trap.Version);
}

void AddTrap(TDevice& device, TReader& in)
{
    PutEntry(device.State<TState>().Traps, {in.U32(), in.Text(32), in.U8()}, &TSnmpTrap::Server);
}

void DeleteTrap(TDevice& device, TReader& in)
{
    RemoveEntry(device.State<TState>().Traps, in.U32(), &TSnmpTrap::Server);
}

// An empty SNMPv3 table is sent as one byte, since a reply without any counts as too short.
void GetUsers(TDevice& device, TWriter& out)
{
    for (const TSnmpUser& user : device.State<TState>().Users)
        out.Text(user.Name, 32).Flag(!user.AuthPassword.empty()).Flag(!user.PrivacyPassword.empty());
    out.PadTo(1);
}

TSnmpUser ReadUser(TReader& in)
{
    return {in.Text(32), in.Text(32), in.Text(32)};
}

void AddUser(TDevice& device, TReader& in)
{
    PutEntry(device.State<TState>().Users, ReadUser(in), &TSnmpUser::Name);
}

// Only with the user's own passwords.
void DeleteUser(TCall& call)
{
    const TSnmpUser user = ReadUser(call.In);
    call.In.End();
    if (std::erase(call.Device.State<TState>().Users, user) == 0)
        return call.Refuse(FormatError);
    call.Device.Unsaved = true;
    call.Reply();
}

void GetGroups(TDevice& device, TWriter& out)
{
    for (const TSnmpGroup& group : device.State<TState>().Groups)
        out.Text(group.SecurityName, 33).Text(group.Name, 33);
    out.Zeros(1);
}

TSnmpGroup ReadGroup(TReader& in)
{
    return {in.Text(33), in.Text(33)};
}

void GetRights(TDevice& device, TWriter& out)
{
    for (const TSnmpAccess& access : device.State<TState>().Rights)
    {
        out.Text(access.Group, 33).Text(access.ContextPrefix, 33).U32Le(access.Level).U32Le(access.Match);
        out.Text(access.ReadView, 33).Text(access.WriteView, 33).Text(access.NotifyView, 33);
    }
    out.PadTo(1);
}

TSnmpAccess ReadRight(TReader& in)
{
    return {in.Text(33), in.Text(33), in.U32Le(), in.U32Le(), in.Text(33), in.Text(33), in.Text(33)};
}

void GetViews(TDevice& device, TWriter& out)
{
    for (const TSnmpView& view : device.State<TState>().Views)
        out.Text(view.Name, 33).Text(view.Subtree, 33).U32Le(view.Type);
    out.PadTo(1);
}

TSnmpView ReadView(TReader& in)
{
    return {in.Text(33), in.Text(33), in.U32Le()};
}

const TFamily Snmp([](TCommandTable& table) {
    AddCodes(table, 0x700, 1, &TState::Version);
    table.Get(0x702, 1, GetCommunities);
    table.Set(0x703, SetCommunities);
    table.Get(0x707, 4, GetTraps);
    table.Set(0x708, AddTrap);
    table.Set(0x709, DeleteTrap);

    table.Get(0x704, 1, GetUsers);
    table.Set(0x705, AddUser);
    table.Add(0x706, 4, DeleteUser);
    table.Get(0x70A, 33, [](TDevice& device, TWriter& out) { out.Text(device.State<TState>().Context, 33); });
    table.Set(0x70B, [](TDevice& device, TReader& in) { device.State<TState>().Context = in.Text(33); });
    table.Get(0x70C, 1, GetGroups);
    AddListChanges(table, 0x70D, &TState::Groups, ReadGroup, &TSnmpGroup::SecurityName);
    table.Get(0x70F, 1, GetRights);
    AddListChanges(table, 0x710, &TState::Rights, ReadRight, [](const TSnmpAccess& access) {
        return std::tuple(access.Group, access.ContextPrefix, access.Level);
    });
    table.Get(0x712, 1, GetViews);
    AddListChanges(table, 0x713, &TState::Views, ReadView,
                   [](const TSnmpView& view) { return std::pair(view.Name, view.Subtree); });
});

} // namespace
} // namespace Lab
