// Bytes written by hand in tests.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using TByteVector = std::vector<uint8_t>;

// "01 04 ff"; blanks and "|" are for the eye.
TByteVector Hex(std::string_view digits);
// A text in a zero-filled field.
TByteVector Field(std::string_view text, size_t size);
TByteVector Zeros(size_t count);
TByteVector Repeat(const TByteVector& bytes, int times);
TByteVector operator+(TByteVector left, const TByteVector& right);
