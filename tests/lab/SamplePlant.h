// A believable factory to try the station on.
#pragma once

#include "lab/Plant.h"

namespace Lab
{

inline constexpr int SampleDeviceCount = 20;

// Named devices of mixed models with partly plugged ports, all on the first adapter's own segment.
void AddSampleDevices(TPlant& plant, int count = SampleDeviceCount);

// From now on, every few seconds a cable or a power supply fails, to come back a little later.
void StartIncidents(TPlant& plant);

} // namespace Lab
