// A device's IGMP snooping, MVR and multicast filters: device.State<TMulticastState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TMulticastGroup
{
    uint32_t Ports = 0;
    TIp Group = 0;
    uint16_t Vid = 0;
};

struct TMvrPort
{
    uint8_t Type = 0; // inactive, receiver, source
    bool ImmediateLeave = false;
};

struct TMulticastState
{
    explicit TMulticastState(TDevice& device);

    TBytes Snooping{1, 2, 125};          // version code, querier mode, query interval
    TBytes Snooping2{1, 1, 10, 2};       // on, querier mode, last member's interval and count
    std::vector<TMulticastGroup> Groups; // what snooping has learnt, in either generation

    bool Mvr = true;
    uint16_t MvrVid = 100;
    std::vector<TMvrPort> MvrPorts;

    uint32_t FilterablePorts = 0; // none stands for all
    std::vector<TMulticastGroup> Filters;
    std::vector<TMulticastGroup> Filters2; // without VLANs
};

} // namespace Lab
