// Reads "devices.dev", the table of known device models, into the protocol layer's device types.
#pragma once

#include <filesystem>

// Registers the built-in type and then one type for each row, so that row 0 has the type index 1. False when the file
// cannot be read or an integer is missing or bad.
bool LoadModelTable(const std::filesystem::path& path);
