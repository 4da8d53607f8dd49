// Where every received datagram enters the layer.
#pragma once

#include "protocol/Bytes.h"

namespace Intp
{

// Ten times the largest plant. Beyond it datagrams register nobody, so that made-up addresses cannot fill the memory.
constexpr size_t MaxDevices = 10'000;

// Any datagram with a header registers its device and tells its address. False when nobody waited for it.
bool DispatchPacket(uint32_t sourceIp, TBytes datagram);

} // namespace Intp
