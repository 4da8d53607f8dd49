// Where every received datagram enters the layer.
#pragma once

#include "protocol/Bytes.h"

namespace Intp
{

// Any datagram with a header registers its device and tells its address. False when nobody waited for it.
bool DispatchPacket(uint32_t sourceIp, TBytes datagram);

} // namespace Intp
