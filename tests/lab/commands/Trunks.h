// A device's trunk groups: device.State<TTrunkState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TTrunkGroup
{
    uint32_t Members = 0;
    bool Lacp = false;
    uint8_t WorkPorts = 0; // further members of an LACP group are on standby
};

struct TTrunkState
{
    explicit TTrunkState(TDevice& device);

    bool Extended = false; // speaks the second variant: 80 bytes a group, and the activity entry
    std::vector<TTrunkGroup> Groups;
    TTrunkGroup Activity; // its members run LACP in active mode
    TMac Partner;
};

} // namespace Lab
