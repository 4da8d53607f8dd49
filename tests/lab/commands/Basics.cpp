// Settings, the IP configuration and maintenance.
#include "lab/Device.h"
#include "lab/commands/Login.h"

namespace Lab
{
namespace
{

void GetSettings(TDevice& device, TWriter& out)
{
    out.U16(device.KernelVersion).U16(device.FirmwareVersion).U32(device.HardwareVersion).Flag(device.LoggedIn);
    for (const std::string* text :
         {&device.Name, &device.Description, &device.Location, &device.Contact, &device.ObjectId})
        out.Text(*text, 256);
}

void SetSettings(TDevice& device, TReader& request)
{
    TReader in(request.Take(1024));
    for (std::string* text : {&device.Name, &device.Description, &device.Location, &device.Contact})
        *text = in.Text(256);
}

void GetNetwork(TDevice& device, TWriter& out)
{
    out.Flag(device.Dhcp).U32(device.Ip).U32(device.Netmask).U32(device.Gateway).U32(device.Dns1).U32(device.Dns2);
}

// Needs no login: the request carries its own digest.
void SetNetwork(TCall& call)
{
    TDevice& device = call.Device;
    TReader in(call.In.Take(37));
    call.In.End();
    if (in.Bytes(16) != LoginDigest(device.User, device.Password))
        return call.Refuse(LoginRequired);

    if (device.Model.ConfirmsFromOldAddress())
        call.Reply();
    device.Unsaved = true;
    device.Dhcp = in.Flag();
    if (!device.Dhcp)
        for (TIp* address : {&device.Ip, &device.Netmask, &device.Gateway, &device.Dns1, &device.Dns2})
            *address = in.U32();
    else if (device.Lease)
        device.Ip = device.Lease;
    if (!device.Model.ConfirmsFromOldAddress())
        call.Reply();
}

void Reboot(TCall& call)
{
    call.TakePlain();
    call.Reply();
    call.Device.Reboot();
}

void Save(TCall& call)
{
    call.TakePlain();
    call.Device.Unsaved = false;
    ++call.Device.Saves;
    call.Reply();
}

void SetPassword(TDevice& device, TReader& request)
{
    TReader in(request.Take(32));
    device.User = in.Text(16);
    device.Password = in.Text(16);
    device.LoggedIn = false;
}

void RestoreDefaults(TDevice& device, TReader& in)
{
    const uint32_t keep = in.U32();
    device.RestoreFactorySettings(keep & 1, keep & 2);
}

// The Ethernet source of the request as it arrived: the station's card, or a router's.
void GetCardMac(TCall& call)
{
    call.TakePlain();
    call.Reply(TWriter().Mac(call.Request.From.Mac));
}

const TFamily Basics([](TCommandTable& table) {
    table.Add(0x103, 4, Reboot);
    table.Get(0x104, 1289, GetSettings, TAccess::Open);
    table.Set(0x105, SetSettings);
    table.Get(0x106, 21, GetNetwork, TAccess::Open);
    table.Add(0x107, 4, SetNetwork, TAccess::Open);
    table.Add(0x108, 4, Save);
    table.Set(0x10C, SetPassword);
    table.Set(0x10F, RestoreDefaults);
    table.Add(0x115, 6, GetCardMac, TAccess::Open);
});

} // namespace
} // namespace Lab
