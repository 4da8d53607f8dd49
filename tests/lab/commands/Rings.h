// The redundancy function that a switch runs, and its ring protocols: device.State<TRedundancy>(). Ports count from 0.
#pragma once

#include "lab/Device.h"

namespace Lab
{

enum class TFunction : uint8_t
{
    None,
    Kavrin,
    Rstp,
    FastRecovery,
    Corvish,
    Wistrel,
    Mstp
};

struct TKavrinRing
{
    bool Master = false;
    uint8_t Port1 = 0;
    uint8_t Port2 = 1;
    bool Coupling = false;
    uint8_t ControlPort = 3;
    uint8_t CouplingPort = 2;
    bool Homing = false;
    uint8_t HomingPort = 4;
};

struct TRedundancy
{
    // Switching a function on takes the place of any other; switching it off leaves another alone.
    void Switch(TFunction function, bool on);

    TFunction Running = TFunction::None;
    TKavrinRing Ring;
    bool Tindrel = false;

    uint8_t CorvishRoot = 0;
    uint32_t CorvishPorts = 0;
    uint32_t CorvishCapablePorts = 0; // all of them

    uint8_t WistrelVendor = 1;
    uint8_t WistrelPort1 = 0;
    uint8_t WistrelPort2 = 1;
};

} // namespace Lab
