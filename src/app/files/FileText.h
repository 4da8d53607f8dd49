// What the readers and writers of the program's own files share: whole files, integers and letter case.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The settings and the model table hold some hundred lines; a file larger than this is not one of them.
constexpr std::uint64_t LargestTextFile = std::uint64_t{16} << 20;

// Nothing unless the path names a regular file that can be read and holds at most LargestTextFile bytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// On failure the old file stays.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view text);

// A signed 32-bit decimal number, or up to 32 bits in hexadecimal after "$" or "0x". Blanks may surround it.
std::optional<int> ParseInteger(std::string_view text);

// Changes only A to Z, whatever the locale.
std::string LowerCase(std::string_view text);
