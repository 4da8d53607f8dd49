// The MD5 digest of RFC 1321, as a device computes it for its model key and its login.
#pragma once

#include "lab/Bytes.h"

namespace Lab
{

TBytes Md5(TByteView message);

} // namespace Lab
