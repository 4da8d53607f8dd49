// A switch's spanning trees and fast recovery: device.State<TSpanningTree>(). TRedundancy says which one runs.
#pragma once

#include "lab/commands/Rings.h"

namespace Lab
{

struct TBridge
{
    uint16_t Priority = 32768;
    uint8_t MaxAge = 20;
    uint8_t HelloTime = 2;
    uint8_t ForwardDelay = 15;
};

struct TTreePort
{
    uint32_t PathCost = 0; // under MSTP, 0 is automatic
    uint8_t Priority = 128;
    uint8_t P2p = 2;
    bool Edge = true;
    bool NonStp = false;
};

struct TMstInstance
{
    bool Enabled = false;
    uint16_t Priority = 32768;
    std::string Vlans = "1-4094";
    std::vector<TTreePort> Ports;
};

struct TSpanningTree
{
    explicit TSpanningTree(TDevice& device);

    TBridge Rstp;
    std::vector<TTreePort> RstpPorts;
    std::vector<uint8_t> RecoveryPriorities;

    TBridge Mstp;
    uint8_t ForceVersion = 3;
    std::string RegionName = "PLANT";
    uint16_t Revision = 1;
    uint8_t MaxHops = 20;
    std::array<TMstInstance, 16> Instances; // 0 is the common tree
    uint8_t ShownInstance = 1;
    uint8_t ShownPortInstance = 0;

    // The root, which is another switch unless the cost is 0.
    TMac RootMac{0x02, 0x4C, 0x52, 0x00, 0x00, 0x01};
    uint16_t RootPriority = 4096;
    uint8_t RootPort = 0;
    uint32_t RootPathCost = 20000;
};

} // namespace Lab
