// A device's VLANs: device.State<TVlanState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TVlanGroup
{
    uint16_t Vid = 0;
    uint32_t Ports = 0;
    std::string Name;
};

struct TVlanPort
{
    uint8_t LinkType = 0; // access, trunk, hybrid, hybrid with QinQ
    uint16_t Untagged = 1;
    std::vector<uint16_t> Tagged;
};

struct TVlanState
{
    explicit TVlanState(TDevice& device);

    uint8_t Mode = 2; // off, port-based, 802.1Q
    std::vector<TVlanGroup> Groups;
    bool Gvrp = false;
    uint16_t ManagementVid = 10;
    std::vector<TVlanPort> Ports; // the ports, then the trunk groups
};

} // namespace Lab
