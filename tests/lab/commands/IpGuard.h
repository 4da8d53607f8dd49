// A device's IP guard: device.State<TIpGuardState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TAllowedHost
{
    TIp Ip = 0;
    uint8_t Port = 0;
    TMac Mac{};
    bool Suspended = false;
};

struct TSeenHost
{
    TIp Ip = 0; // zero in a free slot
    TMac Mac{};
    uint8_t Port = 0;
    uint32_t Time = 0;
};

struct TIpGuardState
{
    explicit TIpGuardState(TDevice& device);

    TBytes PortModes; // disabled, monitor, security
    std::vector<TAllowedHost> Allowed;
    std::vector<TIp> SuperIps{Ip(10, 20, 0, 1), Ip(10, 20, 0, 10)};
    std::vector<TSeenHost> Seen;
};

} // namespace Lab
