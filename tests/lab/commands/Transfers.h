// A device's configuration and firmware, and how it takes uploads: device.State<TFiles>().
#pragma once

#include "lab/Descriptor.h"
#include "lab/Device.h"

namespace Lab
{

struct TFiles
{
    static constexpr bool SurvivesReset = true;

    explicit TFiles(TDevice& device);

    TBytes Configuration;
    TBytes Firmware;

    int Burst = 1;         // how many blocks it asks for at once: 1, 16 or 32
    TDuration FlashTime{}; // between the last block and "done"
    bool FlashFails = false;

    // How the device reaches a TFTP server: TWire::OpenSocket. Without it every such transfer fails.
    std::function<TDescriptor(TIp own)> OpenSocket;
};

} // namespace Lab
