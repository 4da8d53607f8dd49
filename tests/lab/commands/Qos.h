// A device's traffic prioritization, each table as the codes that travel: device.State<TQosState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TQosState
{
    explicit TQosState(TDevice& device);

    TBytes Policy{0, 4}; // weighted scheduling, COS first
    TBytes PortQueues;
    TBytes Cos; // the queues of the eight priorities, then each port's priority
    TBytes TosQueues;

    // The second generation.
    TBytes Mode2{2, 0, 0, 0};
    TBytes CosQueues2{1, 0, 0, 1, 2, 2, 3, 3};
    TBytes PortPriorities2;
    TBytes TosPriorities2;
};

} // namespace Lab
