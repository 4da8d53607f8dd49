// A switch's power supply for its first ports, and their ping checks: device.State<TPoe>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TPoweredPort
{
    uint8_t Enable = 1;
    uint8_t ClassLimit = 0;
    uint8_t Legacy = 0;
    uint8_t Priority = 3;
    uint16_t LimitMilliwatts = 15400;

    bool operator==(const TPoweredPort&) const = default;
};

struct TPingCheck
{
    uint8_t Interval = 30;
    uint8_t Retry = 3;
    uint8_t Action = 0;
    TIp Address = 0;
    uint8_t RebootTime = 15;

    bool operator==(const TPingCheck&) const = default;
};

struct TPoe
{
    uint16_t LimitWatts = 240;
    bool KnockoffDisabled = true;
    bool AcDisconnect = false;
    bool CapacitiveDetection = false;
    uint8_t PortOffset = 0;
    std::vector<TPoweredPort> Ports{{.Priority = 1, .LimitMilliwatts = 22000}, {}, {}, {.Enable = 0}};

    bool PingCheck = true;
    bool SendMail = false;
    std::vector<TPingCheck> Checks{{.Action = 2, .Address = Ip(10, 20, 8, 100)}, {}, {}, {}};
};

} // namespace Lab
