#include "lab/commands/Services.h"

namespace Lab
{
namespace
{

void AddClock(TCommandTable& table)
{
    table.Get(0x10D, 24, [](TDevice& device, TWriter& out) {
        const TSntp& sntp = device.State<TServices>().Sntp;
        out.Flag(sntp.Enabled).U16(sntp.TimeZone).U32(sntp.Server).U32(sntp.Now);
        out.Flag(sntp.Daylight).U32(sntp.DaylightBegin).U32(sntp.DaylightEnd).U32(sntp.DaylightOffset);
    });
    table.Set(0x10E, [](TDevice& device, TReader& in) {
        TSntp& sntp = device.State<TServices>().Sntp;
        sntp = {in.Flag(), in.U16(), in.U32(), sntp.Now, in.Flag(), in.U32(), in.U32(), in.U32()};
    });
}

void AddDhcp(TCommandTable& table)
{
    table.Get(0x110, 25, [](TDevice& device, TWriter& out) {
        const TDhcpServer& dhcp = device.State<TServices>().Dhcp;
        out.Flag(dhcp.Enabled).U32(dhcp.First).U32(dhcp.Last).U32(dhcp.Netmask);
        out.U32(dhcp.Gateway).U32(dhcp.Dns).U32(dhcp.LeaseSeconds);
    });
    table.Set(0x111, [](TDevice& device, TReader& in) {
        device.State<TServices>().Dhcp = {in.Flag(), in.U32(), in.U32(), in.U32(), in.U32(), in.U32(), in.U32()};
    });
    table.Add(0x112, 4, [](TCall& call) {
        call.TakePlain();
        const auto& leases = call.Device.State<TServices>().Leases;
        call.ReplyPages(leases.size(), 32, [&](size_t index, TWriter& out) {
            const TDhcpLease& lease = leases[index];
            out.U32(lease.Address).Mac(lease.Client);
            out.U16(lease.Type).U16(lease.Status).U32(lease.Lease);
        });
    });
    table.Get(0x113, 1, [](TDevice& device, TWriter& out) {
        for (const TIp address : device.State<TServices>().PortAddresses)
            out.U32(address);
    });
    table.Set(0x114, [](TDevice& device, TReader& in) {
        for (TIp& address : device.State<TServices>().PortAddresses)
            address = in.U32();
    });
}

void AddProvision(TCommandTable& table)
{
    table.Get(0x116, 522, [](TDevice& device, TWriter& out) {
        const auto& services = device.State<TServices>();
        for (const TProvisionSource& source : {services.Configuration, services.Firmware})
            out.Flag(source.Enabled).U32(source.Server).Text(source.File, 256);
    });
    table.Set(0x117, [](TDevice& device, TReader& in) {
        device.State<TServices>().Configuration = {in.Flag(), in.U32(), in.Text(256)};
        device.State<TServices>().Firmware = {in.Flag(), in.U32(), in.Text(256)};
    });
}

void AddSwitch(TCommandTable& table, uint16_t get, bool TOptions::* option)
{
    table.Get(get, 1, [option](TDevice& device, TWriter& out) { out.Flag(device.State<TOptions>().*option); });
    table.Set(get + 1, [option](TDevice& device, TReader& in) { device.State<TOptions>().*option = in.Flag(); });
}

void AddOptions(TCommandTable& table)
{
    table.Get(0x118, 5, [](TDevice& device, TWriter& out) {
        for (const bool filter : device.State<TOptions>().StormFilters)
            out.Flag(filter);
        out.U8(device.State<TOptions>().StormRate);
    });
    table.Set(0x119, [](TDevice& device, TReader& in) {
        for (bool& filter : device.State<TOptions>().StormFilters)
            filter = in.Flag();
        device.State<TOptions>().StormRate = in.U8();
    });
    table.Get(0x11A, 2, [](TDevice& device, TWriter& out) {
        out.U8(device.State<TOptions>().AgingTime).Flag(device.State<TOptions>().AutoFlush);
    });
    table.Set(0x11B, [](TDevice& device, TReader& in) {
        device.State<TOptions>().AgingTime = in.U8();
        device.State<TOptions>().AutoFlush = in.Flag();
    });
    AddSwitch(table, 0x11C, &TOptions::JumboFrames);
    AddSwitch(table, 0x11E, &TOptions::LocationAlert);
    AddSwitch(table, 0x122, &TOptions::DipSwitchMode);
    table.Get(0xB00, 4, [](TDevice& device, TWriter& out) {
        out.Flag(device.State<TOptions>().Lldp).U8(0).U16(device.State<TOptions>().LldpInterval);
    });
    table.Set(0xB01, [](TDevice& device, TReader& in) {
        device.State<TOptions>().Lldp = in.Flag();
        in.Skip(1);
        device.State<TOptions>().LldpInterval = in.U16();
    });
}

const TFamily Clock(AddClock), Dhcp(AddDhcp), Provision(AddProvision), Options(AddOptions);

} // namespace
} // namespace Lab
