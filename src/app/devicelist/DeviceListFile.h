// Device-list XML files, and the Find replies that stand in for the devices that they name.
#pragma once

#include "protocol/MacAddr.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

struct TListedDevice
{
    Intp::TMacAddr Mac;
    std::uint32_t TypeId = 0; // the key of the device's type with its bytes reversed
    std::uint32_t Address = 0;
};

// Whether the registry holds the device already.
using TIsRegistered = std::function<bool(const Intp::TMacAddr&)>;

// Nothing when the file is not XML or any of its devices has a bad attribute. Of a file longer than the registry's cap,
// only the entries that can still change what it holds: those for the devices named first and for the devices that
// `isRegistered` says it holds, and past the cap only the last entry for each.
std::optional<std::vector<TListedDevice>> ReadDeviceList(const std::filesystem::path& path,
                                                         const TIsRegistered& isRegistered = {});

// On failure the old file stays.
bool WriteDeviceList(const std::filesystem::path& path, std::span<const TListedDevice> devices);

// The datagram with which the device would have answered a discovery.
std::vector<std::uint8_t> MakeFindReply(const TListedDevice& device);
