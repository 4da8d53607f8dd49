// A device's clock, DHCP server, auto-provision and small options: device.State<TServices>() and State<TOptions>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TSntp
{
    bool Enabled = true;
    uint16_t TimeZone = 22;
    TIp Server = Ip(10, 20, 0, 5);
    uint32_t Now = 1'700'000'000;
    bool Daylight = true;
    uint32_t DaylightBegin = 1'679'792'400;
    uint32_t DaylightEnd = 1'698'541'200;
    uint32_t DaylightOffset = 60;
};

struct TDhcpServer
{
    bool Enabled = true;
    TIp First = Ip(10, 20, 8, 100);
    TIp Last = Ip(10, 20, 8, 199);
    TIp Netmask = Ip(255, 255, 0, 0);
    TIp Gateway = Ip(10, 20, 0, 1);
    TIp Dns = Ip(10, 20, 0, 2);
    uint32_t LeaseSeconds = 604'800;
};

struct TDhcpLease
{
    TIp Address = 0;
    TMac Client{};
    uint16_t Type = 2;
    uint16_t Status = 3;
    uint32_t Lease = 86'400;
};

struct TProvisionSource
{
    bool Enabled = false;
    TIp Server = Ip(10, 20, 0, 6);
    std::string File;
};

struct TServices
{
    explicit TServices(TDevice& device) : PortAddresses(device.Model.PortNum) {}

    TSntp Sntp;
    TDhcpServer Dhcp;
    std::vector<TDhcpLease> Leases{{Ip(10, 20, 8, 100), {2, 0x50, 0x4C, 0, 0, 1}},
                                   {Ip(10, 20, 8, 101), {2, 0x50, 0x4C, 0, 0, 2}, 1, 1, 3600}};
    std::vector<TIp> PortAddresses;
    TProvisionSource Configuration{.Enabled = true, .File = "data.bin"};
    TProvisionSource Firmware{.File = "image.bin"};
};

struct TOptions
{
    std::array<bool, 4> StormFilters{true, false, false, true}; // flooded, control, multicast, broadcast
    uint8_t StormRate = 2;
    uint8_t AgingTime = 2;
    bool AutoFlush = true;
    bool JumboFrames = true;
    bool LocationAlert = false;
    bool DipSwitchMode = true;
    bool Lldp = true;
    uint16_t LldpInterval = 60;
};

} // namespace Lab
