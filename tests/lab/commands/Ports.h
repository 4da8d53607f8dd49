// A device's port settings, beyond the live state in TDevice::Ports: device.State<TPortState>(). Indexes count from 0.
#pragma once

#include "lab/Device.h"

namespace Lab
{

// How the model is built. A placeholder is named "Port.XX", but is in every table like a real port.
struct TPortLayout
{
    static constexpr bool SurvivesReset = true;

    std::set<int> Placeholders;
    std::map<int, std::string> Names; // in place of "Port.01" or "Trunk.1"
    std::set<int> Unlisted;           // ports that the configuration reply leaves out
    int ListedTrunks = 0;             // trunk groups that it adds after the ports
};

struct TPortSettings
{
    uint8_t SpeedDuplex = 0; // as configured: negotiated
    uint8_t FlowControl = 1; // symmetric
    bool Security = false;
    uint8_t LimitedFrames = 0;
    uint32_t IngressKbps = 0;
    uint32_t EgressKbps = 0;
    uint16_t InRate = 0; // the second generation's limits
    uint16_t OutRate = 0;
    std::string Alias;
};

struct TPortState
{
    explicit TPortState(TDevice& device);

    std::vector<TPortSettings> Ports; // the ports, then the trunk groups
    size_t NextAlias = 0;
};

// The bits of a mask that are ports of this device.
uint32_t ExistingPorts(const TDevice& device, uint32_t mask = ~0u);

} // namespace Lab
