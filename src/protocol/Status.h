// The 16-bit outcome of an exchange with a device. Any value not named here is an error code of the device's own.
#pragma once

#include <cstdint>

namespace Intp
{

using TCommand = uint16_t;
using TStatus = uint16_t;

// Sent by devices.
constexpr TStatus stOk = 0;
constexpr TStatus stFormatError = 1;
constexpr TStatus stSizeError = 2; // also ours, for a reply shorter than its command's minimum
constexpr TStatus stLoginRequired = 3;

// Added by the station.
constexpr TStatus stBadReply = 0x1100; // also a transfer file that cannot be read or written
constexpr TStatus stOutOfRange = 0x1101;
constexpr TStatus stInconsistent = 0x1102;
constexpr TStatus stTimeout = 0xFF00;
constexpr TStatus stLoggedOut = 0xFFF0; // the device asked for a login while it counted as logged in

} // namespace Intp
