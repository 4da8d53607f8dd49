// What the rest of the program may ask of the discovery filter: where to look for devices and which to list.
#pragma once

#include "netutil/Address.h"

#include <cstdint>

namespace Filter
{

// The numbers are those of the filter file.
enum class TMethod : std::uint8_t
{
    LocalSubnet = 0,
    PrimaryInterface = 1,
    CustomRange = 2,
    RemoteHosts = 3,
};

// Addresses are in host order.
struct TFilterSettings
{
    TIpMaskList Subnets;     // 0.0.0.0/0.0.0.0, which stands for all local subnets, then this computer's addresses
    TIpMaskList RemoteHosts; // each with the mask 255.255.255.255
    TMethod Method = TMethod::LocalSubnet;
    std::uint32_t Address = 0; // the chosen subnet
    std::uint32_t Mask = 0;
    std::uint32_t Begin = 0; // the lowest and the highest accepted address
    std::uint32_t End = LimitedBroadcastIp;
};

class TFilterServer
{
public:
    virtual ~TFilterServer() = default;

    virtual const TFilterSettings* GetSettings() const = 0;

    // Whether a device at this address belongs in the device tree.
    virtual bool Accepts(std::uint32_t address) const = 0;

    // Appends the subnets and hosts to which discovery sends its Find requests.
    virtual void GetTargets(TIpMaskList& targets) = 0;
};

} // namespace Filter
