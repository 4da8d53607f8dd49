// What the rest of the program may ask of the status monitor: to watch a device, and how a watched device is doing.
#pragma once

#include "protocol/Device.h"

namespace Status
{

constexpr uint32_t sfOffline = 0x1;     // the last status query timed out
constexpr uint32_t sfQueryFail = 0x2;   // the device refused it
constexpr uint32_t sfIpDifferent = 0x4; // its address is not the one that it had when it was listed
constexpr uint32_t sfFault = 0x8;       // a power input or a port has failed

class TStatusServer
{
public:
    virtual ~TStatusServer() = default;

    // A device that is already listed stays as it is.
    virtual void AddDevice(Intp::TDevice* device) = 0;

    // The bits above; 0 for null and for a device that is not listed.
    virtual uint32_t GetStatus(const Intp::TDevice* device) const = 0;
};

} // namespace Status
