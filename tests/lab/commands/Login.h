// The digest by which a station proves that it knows a device's login.
#pragma once

#include "lab/Bytes.h"

namespace Lab
{

TBytes LoginDigest(std::string_view user, std::string_view password);

} // namespace Lab
