// The ways in which the device tree groups its devices.
#pragma once

#include "pages/FilterServer.h"
#include "protocol/Device.h"

#include <QString>

// In the order of the "Sort Devices By:" list.
enum class TSortMode
{
    None,
    Model,
    IpAddress,
    Subnet,
    LocalRemote,
};

// Groups stand in the order of their keys.
using TDeviceGroupKey = std::pair<uint32_t, uint32_t>;

TDeviceGroupKey GroupKeyOf(const Intp::TDevice& device, TSortMode mode, const Filter::TFilterSettings& filter);
QString GroupCaption(TDeviceGroupKey key, TSortMode mode);
