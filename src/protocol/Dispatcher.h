// Where every received datagram enters the layer.
#pragma once

#include "protocol/Bytes.h"
#include "protocol/Device.h"

namespace Intp
{

// Any datagram with a header registers its device while the registry has room, and tells its address; a Find reply
// that names a known model is admitted. False when nobody waited for it.
bool DispatchPacket(uint32_t sourceIp, TBytes datagram);

} // namespace Intp
