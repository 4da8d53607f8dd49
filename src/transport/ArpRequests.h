// Asks the subnets of this computer who holds some addresses, so that the answers correct the system's neighbour
// entries.
#pragma once

#include <cstdint>
#include <vector>

// From every own address whose subnet holds one of them, on its adapter, at once.
void BroadcastArpRequests(const std::vector<uint32_t>& addresses);
