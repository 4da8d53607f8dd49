// Device-list XML files, and the Find replies that stand in for the devices that they name.
#pragma once

#include "protocol/MacAddr.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

struct TListedDevice
{
    Intp::TMacAddr Mac;
    std::uint32_t TypeId = 0; // the key of the device's type with its bytes reversed
    std::uint32_t Address = 0;
};

// Nothing when the file is not XML or any of its devices has a bad attribute. Of a file that names more devices than
// the registry takes, only the entries that could still change what it holds.
std::optional<std::vector<TListedDevice>> ReadDeviceList(const std::filesystem::path& path);

// On failure the old file stays.
bool WriteDeviceList(const std::filesystem::path& path, std::span<const TListedDevice> devices);

// The datagram with which the device would have answered a discovery.
std::vector<std::uint8_t> MakeFindReply(const TListedDevice& device);
